// Small string helpers shared by the parsers.
#pragma once

#include <string>
#include <vector>

namespace storyc {

bool StartsWith(const std::string& s, const std::string& prefix);
// Strips ASCII spaces and tabs at both ends.
std::string Trim(const std::string& s);
// True when the line starts with an ASCII space or tab: a continuation of
// what came before.
bool IsIndented(const std::string& s);
// Splits on runs of ASCII white space.
std::vector<std::string> Words(const std::string& s);
// An id is ASCII letters, digits, '_' and '-', or any non-ASCII character
// (so 犯人 is a fine label), and no white space or punctuation we parse.
bool IsId(const std::string& s);
// Parses a decimal integer with an optional sign, all of `s`.
bool ToInt(const std::string& s, int* out);

}  // namespace storyc
