#include "tests/platform/audio_tones.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace kelm_test {

std::vector<float> MakeTones(const ToneSpec& spec) {
    std::vector<float> out;
    for (auto [hz, seconds] : spec.tones) {
        const long frames = std::lround(seconds * spec.rate);
        for (long i = 0; i < frames; ++i) {
            const float v = static_cast<float>(
                spec.amplitude * std::sin(2.0 * std::numbers::pi * hz * i / spec.rate));
            out.push_back(v);
            for (int c = 1; c < spec.channels; ++c) out.push_back(-v);
        }
    }
    return out;
}

namespace {

void Append(std::vector<unsigned char>* out, const ogg_page& page) {
    out->insert(out->end(), page.header, page.header + page.header_len);
    out->insert(out->end(), page.body, page.body + page.body_len);
}

}  // namespace

std::vector<unsigned char> EncodeOggVorbis(const std::vector<float>& interleaved, int channels,
                                           int rate) {
    std::vector<unsigned char> out;
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, channels, rate, 0.5f) != 0) {
        vorbis_info_clear(&vi);
        return out;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 20240601);

    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    ogg_page page;
    while (ogg_stream_flush(&os, &page)) Append(&out, page);

    const long frames = static_cast<long>(interleaved.size()) / channels;
    const long chunk = 1024;
    // Each pass feeds one chunk; the pass after the last (n == 0) tells the
    // encoder that the stream has ended.
    for (long at = 0;; at += chunk) {
        const long n = std::min(chunk, frames - at);
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            for (long i = 0; i < n; ++i)
                for (int c = 0; c < channels; ++c) buffer[c][i] = interleaved[(at + i) * channels + c];
        }
        vorbis_analysis_wrote(&vd, static_cast<int>(std::max(n, 0L)));
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                ogg_stream_packetin(&os, &packet);
                while (ogg_stream_pageout(&os, &page)) Append(&out, page);
            }
        }
        if (n <= 0) break;
    }
    while (ogg_stream_flush(&os, &page)) Append(&out, page);

    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

std::vector<unsigned char> EncodeTones(const ToneSpec& spec) {
    return EncodeOggVorbis(MakeTones(spec), spec.channels, spec.rate);
}

ToneSpec TwoTones(int rate, int channels) {
    ToneSpec spec;
    spec.rate = rate;
    spec.channels = channels;
    spec.tones = {{440.0, 0.5}, {1320.0, 0.5}};
    return spec;
}

bool WriteFile(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    // An empty vector may have no data pointer, and fwrite must not see one.
    const bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

}  // namespace kelm_test
