// items.txt: the twelve things the player can hold. Each item is an
// "item ID: name" line followed by up to two indented description rows; the
// order of the file is the order of the game's item table.
#pragma once

#include <string>
#include <vector>

#include "tools/storyc/diagnostics.h"
#include "tools/storyc/source_text.h"

namespace storyc {

struct ItemSource {
    SourcePos where;
    std::string id;
    std::string name;  // UTF-8
    std::vector<SourceLine> description;  // 0 to 2 rows, UTF-8
};

std::vector<ItemSource> ParseItemList(const std::vector<SourceLine>& lines, Diagnostics* out);

// The index of an item id, or -1.
int FindItem(const std::vector<ItemSource>& items, const std::string& id);

}  // namespace storyc
