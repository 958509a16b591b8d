// Reading the fields of a line of text, as the tools' own small languages
// (story scripts, kelm-play scripts, the music's score) write them.
#pragma once

#include <string>
#include <vector>

namespace fields {

// Splits on runs of ASCII white space.
std::vector<std::string> Words(const std::string& s);
// Parses a decimal integer with an optional sign, all of `s`; false for
// anything else, or a number outside int.
bool ToInt(const std::string& s, int* out);

}  // namespace fields
