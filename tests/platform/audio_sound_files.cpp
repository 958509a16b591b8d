/*
 * Fills a fresh temporary folder with two encoded tones and one plain text file under a sound's
 * name. ok_ turns true only once all three are written, so tests can check it before using the
 * paths.
 */
#include "tests/platform/audio_sound_files.h"

#include <cstdlib>
#include <filesystem>

#include "platform/sjis.h"
#include "tests/platform/audio_tones.h"

namespace kelm_test {

SoundFolder::SoundFolder() {
    char pattern[] = "/tmp/kelm_audio_XXXXXX";
    // mkdtemp replaces the X's in place, so dir_ is copied afterwards; on failure it stays empty
    // and the destructor removes nothing.
    if (!mkdtemp(pattern)) return;
    dir_ = pattern;
    ToneSound effect;
    effect.tones = {{880.0, 0.1}};
    const std::string text = "this is not a sound\n";
    ok_ = WriteFile(Utf8(kMusic), EncodeTones(TwoTones())) &&
          WriteFile(Utf8(kEffect), EncodeTones(effect)) &&
          WriteFile(Utf8(kNotOgg), {text.begin(), text.end()});
}

SoundFolder::~SoundFolder() {
    std::error_code ignored;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
}

std::string SoundFolder::Sjis(const std::string& utf8Name) const {
    std::string sjis;
    platform::Utf8ToSjis(Utf8(utf8Name), &sjis);
    return sjis;
}

}  // namespace kelm_test
