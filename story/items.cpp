#include "app/shell.h"
#include "platform/platform.h"
#include "save/save_slots.h"
#include "story/catalogue.h"
#include "story/story_file.h"

#include <cstdio>
#include <cstring>

ItemRecord ItemTable[ItemCount];
int32_t ItemNoneImage;

namespace {

constexpr const char* ItemsPath = "resource/text/items_test.dat";
constexpr int ItemColumns = 3;
constexpr int ItemFieldCapacity = 256;

void StoreItemField(int record, int column, const char* text, int length) {
    if (record >= ItemCount) return;
    ItemRecord& item = ItemTable[record];
    char* const destinations[ItemColumns] = {item.name, item.description1, item.description2};
    const int capacities[ItemColumns] = {sizeof item.name, sizeof item.description1,
                                         sizeof item.description2};
    CopyStoryText(destinations[column], capacities[column], text, length);
}

// A slot outside 0..7 can only come from a fault elsewhere; it starts with
// nothing held rather than reading past SaveSlots.
void SetOwnedFromRequestedSlot() {
    const bool fromSlot = LoadRequestSlot >= 0 && LoadRequestSlot < SaveSlotCount;
    for (int k = 0; k < ItemCount; ++k) {
        ItemTable[k].owned = fromSlot ? SaveSlots[LoadRequestSlot].items[k] : 0;
    }
}

}  // namespace

int LoadItemTable() {
    for (int k = 0; k < ItemCount; ++k) {
        // "item11.png", never zero-padded.
        char path[64];
        std::snprintf(path, sizeof path, "resource/img/item/item%d.png", k);
        ItemTable[k].icon = platform::LoadPicture(path);
    }
    SetOwnedFromRequestedSlot();
    if (ReadStoryFile(ItemsPath, ItemColumns, ItemFieldCapacity, StoreItemField, nullptr) != 0) {
        return -1;
    }
    ItemNoneImage = platform::LoadPicture("resource/img/item/item_none.png");
    return 0;
}

void ResetItemTable() {
    std::memset(ItemTable, 0, sizeof ItemTable);
    ItemNoneImage = 0;
}
