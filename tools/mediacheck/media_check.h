// What the game will load from a game folder, checked before anyone plays it:
// every picture at the size and grid its use needs, every item's picture,
// every sound decodable as Ogg Vorbis with its loop position inside it.
#pragma once

#include <string>
#include <vector>

namespace mediacheck {

// One line per mistake, each naming the file (relative to the game folder,
// UTF-8) and what to do about it; empty when the folder is sound.
std::vector<std::string> CheckGameMedia(const std::string& gameDir);

}  // namespace mediacheck
