// Small string helpers shared by the parsers.
#pragma once

#include <string>
#include <vector>

#include "tools/common/fields.h"

namespace storyc {

bool StartsWith(const std::string& s, const std::string& prefix);
// Strips ASCII spaces and tabs at both ends.
std::string Trim(const std::string& s);
// True when the line starts with an ASCII space or tab: a continuation of
// what came before.
bool IsIndented(const std::string& s);
// An id is ASCII letters, digits, '_' and '-', or any non-ASCII character
// (so 犯人 is a fine label), and no white space or punctuation we parse.
bool IsId(const std::string& s);

using fields::ToInt;
using fields::Words;

}  // namespace storyc
