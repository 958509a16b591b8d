/*
 * Reads the item list line by line into ItemSource records and finds an item by walking them in
 * order; the position an item gets here is the index the script parser stores for its tests,
 * options and gains.
 */
#include "tools/storyc/item_list.h"

#include "tools/storyc/text_util.h"

namespace storyc {

std::vector<ItemSource> ParseItemList(const std::vector<SourceLine>& lines, Diagnostics* out) {
    std::vector<ItemSource> items;
    for (const SourceLine& line : lines) {
        const std::string text = Trim(line.text);
        if (text.empty() || text[0] == '#') continue;
        // The raw line is tested, because Trim has already taken the indent off text.
        if (IsIndented(line.text)) {
            if (items.empty()) {
                out->Error(line.where, "a description row before the first 'item ID: name'");
            } else if (items.back().description.size() == 2) {
                out->Error(line.where, "an item has at most two description rows");
            } else {
                items.back().description.push_back({line.where, text});
            }
            continue;
        }
        const size_t colon = text.find(':');
        if (!StartsWith(text, "item ") || colon == std::string::npos) {
            out->Error(line.where, "expected 'item ID: name' (description rows are indented)");
            continue;
        }
        ItemSource item;
        item.where = line.where;
        // The 5 skips "item ". In "item key: Old key" the colon is at 8, so the id is substr(5,
        // 3), "key", and the name is what follows the colon.
        item.id = Trim(text.substr(5, colon - 5));
        item.name = Trim(text.substr(colon + 1));
        if (!IsId(item.id)) {
            out->Error(line.where, "'" + item.id + "' is not a usable item id");
            continue;
        }
        if (FindItem(items, item.id) >= 0) {
            out->Error(line.where, "item '" + item.id + "' is listed twice");
            continue;
        }
        // A nameless item is reported but still added, so that scripts using its id do not raise
        // "unknown item" errors as well.
        if (item.name.empty()) out->Error(line.where, "item '" + item.id + "' has no name");
        items.push_back(std::move(item));
    }
    return items;
}

int FindItem(const std::vector<ItemSource>& items, const std::string& id) {
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].id == id) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace storyc
