/*
 * Builds the item table from numbered icon pictures, owned values given by the caller and a
 * three-column text file. LoadItemTable sets icons and owned values before it reads the texts, and
 * loads the picture for no item last.
 */
#include "platform/field_file.h"
#include "platform/platform.h"
#include "story/catalogue.h"

#include <cstdio>
#include <cstring>

ItemRecord ItemTable[ItemCount];
int32_t ItemNoneImage;

namespace {

constexpr const char* kItemsPath = "resource/text/items_test.dat";
constexpr int kItemColumns = 3;
constexpr int kItemFieldCapacity = 256;

void StoreItemField(int record, int column, const char* text, int length) {
    if (record >= ItemCount) return;
    ItemRecord& item = ItemTable[record];
    // Entry k of both arrays serves file column k, so they must keep the same order. The sizes
    // come from the record's arrays because these pointers no longer carry them.
    char* const destinations[kItemColumns] = {item.name, item.description1, item.description2};
    const int capacities[kItemColumns] = {sizeof item.name, sizeof item.description1,
                                         sizeof item.description2};
    CopyStoryText(destinations[column], capacities[column], text, length);
}


}  // namespace

int LoadItemTable(const int32_t* ownedFromSlot) {
    for (int k = 0; k < ItemCount; ++k) {
        // "item11.png", never zero-padded.
        char path[64];
        std::snprintf(path, sizeof path, "resource/img/item/item%d.png", k);
        ItemTable[k].icon = platform::LoadPicture(path);
    }
    for (int k = 0; k < ItemCount; ++k) {
        // A non-null ownedFromSlot must hold at least ItemCount values; null leaves every item at
        // 0.
        ItemTable[k].owned = ownedFromSlot != nullptr ? ownedFromSlot[k] : 0;
    }
    // On failure ItemNoneImage keeps its earlier value, though icons and owned values are already
    // replaced.
    if (ReadStoryFile(kItemsPath, kItemColumns, kItemFieldCapacity, StoreItemField, nullptr) != 0) {
        return -1;
    }
    ItemNoneImage = platform::LoadPicture("resource/img/item/item_none.png");
    return 0;
}

void ResetItemTable() {
    std::memset(ItemTable, 0, sizeof ItemTable);
    ItemNoneImage = 0;
}
