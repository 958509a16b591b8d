// A temporary folder of encoded test sounds for the tests of the game's
// sound operations, with their paths in Shift-JIS as the game names them.
#pragma once

#include <string>

namespace kelm_test {

class SoundFolder {
public:
    SoundFolder();   // makes the folder and writes the sounds into it
    ~SoundFolder();  // removes it

    // The game's path (Shift-JIS) and the same path in UTF-8.
    std::string Sjis(const std::string& utf8Name) const;
    std::string Utf8(const std::string& utf8Name) const { return dir_ + "/" + utf8Name; }

    bool ok() const { return ok_; }

    // 1 s: 0.5 s of 440 Hz, then 0.5 s of 1320 Hz.
    static constexpr const char* kMusic = "BGM_犯人はお前だ.ogg";
    // Exactly 0.1 s, which is six frames of 735 samples at 44100 Hz.
    static constexpr const char* kEffect = "タイピングA.ogg";
    static constexpr const char* kNotOgg = "not_a_sound.ogg";

private:
    std::string dir_;
    bool ok_ = false;
};

}  // namespace kelm_test
