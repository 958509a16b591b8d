// Encoding mono float samples to Ogg Vorbis with libvorbisenc. The stream's
// serial number is given, not drawn at random, so the bytes are the same
// on every run.
#pragma once

#include <cstdint>
#include <vector>

namespace resgen {

// `quality` is libvorbis's VBR quality (-0.1 .. 1.0). Empty on failure.
std::vector<uint8_t> EncodeOggVorbis(const std::vector<float>& samples, int rate, float quality, int serial);

}  // namespace resgen
