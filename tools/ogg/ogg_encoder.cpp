/*
 * Turns float samples into a complete Ogg Vorbis file in memory. libvorbisenc makes packets from
 * the samples, libogg gathers the packets into pages, and every page is appended to one byte
 * vector. The three headers go first, then the audio chunk by chunk, then the end mark and
 * whatever is still waiting.
 */
#include "tools/ogg/ogg_encoder.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

namespace ogg {
namespace {

// The page only points into buffers that the stream state owns, so both parts are copied before
// the next libogg call can reuse them.
void Append(std::vector<unsigned char>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

std::vector<unsigned char> EncodeVorbis(const std::vector<float>& interleaved, int channels, int rate,
                                        float quality, int serial, const std::vector<std::string>& tags) {
    std::vector<unsigned char> out;
    if (channels < 1) return out;
    vorbis_info vi;
    vorbis_info_init(&vi);
    // Only `vi` has been set up when the settings are refused, so it is all there is to clear.
    if (vorbis_encode_init_vbr(&vi, channels, rate, quality) != 0) {
        vorbis_info_clear(&vi);
        return out;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    for (const std::string& c : tags) vorbis_comment_add(&vc, c.c_str());
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, serial);

    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    ogg_page page;
    // The headers get pages of their own, as decoders expect.
    while (ogg_stream_flush(&os, &page) != 0) Append(out, page);

    // Runs after every vorbis_analysis_wrote and takes all the blocks that are ready.
    // ogg_stream_pageout gives a page only once enough data has gathered, so the tail stays behind
    // for the final flush.
    auto drain = [&] {
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                ogg_stream_packetin(&os, &packet);
                while (ogg_stream_pageout(&os, &page) != 0) Append(out, page);
            }
        }
    };
    constexpr size_t kChunkFrames = 4096;
    // Whole frames only: 9 samples in 2 channels make 4 frames, and the ninth sample is left out.
    const size_t frames = interleaved.size() / static_cast<size_t>(channels);
    for (size_t at = 0; at < frames; at += kChunkFrames) {
        const size_t n = std::min(kChunkFrames, frames - at);
        float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
        for (size_t i = 0; i < n; ++i)
            for (int c = 0; c < channels; ++c)
                buffer[c][i] = interleaved[(at + i) * static_cast<size_t>(channels) + static_cast<size_t>(c)];
        vorbis_analysis_wrote(&vd, static_cast<int>(n));
        drain();
    }
    // No more samples: the encoder closes the stream.
    vorbis_analysis_wrote(&vd, 0);
    drain();
    while (ogg_stream_flush(&os, &page) != 0) Append(out, page);

    // Cleared in reverse order of set-up, since the block refers to the DSP state and that to
    // `vi`.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

}  // namespace ogg
