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

// The characters of a UTF-8 text, each as its own bytes; a stray byte is a
// character of its own, so that the count never runs past the text.
std::vector<std::string> Utf8Characters(const std::string& s);

// " (did you mean 'x'?)" when one of `candidates` is a slip of the keys away
// from `name` (a character or two left out, added, swapped or mistyped),
// else "". Distances count characters, not bytes, so 犯入 is one from 犯人.
std::string DidYouMean(const std::string& name, const std::vector<std::string>& candidates);

using fields::ToInt;
using fields::Words;

}  // namespace storyc
