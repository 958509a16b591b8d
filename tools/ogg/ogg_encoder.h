// Encoding float samples to Ogg Vorbis with libvorbisenc, for the resource
// generator and the tests. The stream's serial number is given, not drawn at
// random, so the same samples give the same bytes on every run.
#pragma once

#include <string>
#include <vector>

namespace ogg {

// `interleaved` holds `channels` samples a frame (-1 .. 1); `quality` is
// libvorbis's VBR quality (-0.1 .. 1.0). The whole file, or empty when the
// encoder refuses the settings. `tags` are "TAG=value" lines for the
// file's comment header (a loop's LOOPSTART, in samples).
std::vector<unsigned char> EncodeVorbis(const std::vector<float>& interleaved, int channels, int rate,
                                        float quality, int serial,
                                        const std::vector<std::string>& tags = {});

}  // namespace ogg
