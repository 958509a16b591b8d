#include "app/shell.h"
#include "save/save_slots.h"
#include "story/catalogue.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The first byte picks the requested slot, bad ones included, so the
    // owned flags are copied from every slot and from none.
    if (size == 0) return 0;
    LoadRequestSlot = static_cast<int8_t>(data[0]) % 12;
    for (int s = 0; s < SaveSlotCount; ++s) SaveSlots[s].items[s % 12] = s + 1;

    SetMemoryFile("resource/text/items_test.dat", data + 1, size - 1);
    FuzzCheck(LoadItemTable() == 0, "an open items file must read as 0");
    CheckClosed();
    const bool fromSlot = LoadRequestSlot >= 0 && LoadRequestSlot < SaveSlotCount;
    for (int k = 0; k < ItemCount; ++k) {
        const ItemRecord& item = ItemTable[k];
        CheckTerminated(item.name, "an item name lost its terminator");
        CheckTerminated(item.description1, "a description lost its terminator");
        CheckTerminated(item.description2, "a description lost its terminator");
        const int32_t owned = fromSlot ? SaveSlots[LoadRequestSlot].items[k] : 0;
        FuzzCheck(item.owned == owned, "owned does not follow the requested slot");
    }
    return 0;
}
