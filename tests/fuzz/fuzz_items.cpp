/*
 * Reads the fuzzer's bytes, less the first, as the items file, then checks every record: its texts
 * must end inside their arrays, and owned must match the chosen slot, or be 0 when the reader was
 * given null.
 */
#include "save/save_slots.h"
#include "story/catalogue.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The first byte picks the slot the owned flags are copied from, or none.
    if (size == 0) return 0;
    // The remainder keeps the byte's sign: 15 gives slot 3, while -5 stays -5 and means no slot.
    const int slot = static_cast<int8_t>(data[0]) % 12;
    const bool fromSlot = slot >= 0 && slot < SaveSlotCount;
    // Slot 2 gets the value 3 at item 2, and so on, so flags copied from the wrong slot show up.
    for (int s = 0; s < SaveSlotCount; ++s) SaveSlots[s].items[s % 12] = s + 1;

    SetMemoryFile("resource/text/items_test.dat", data + 1, size - 1);
    FuzzCheck(LoadItemTable(fromSlot ? SaveSlots[slot].items : nullptr) == 0,
              "an open items file must read as 0");
    CheckClosed();
    for (int k = 0; k < ItemCount; ++k) {
        const ItemRecord& item = ItemTable[k];
        CheckTerminated(item.name, "an item name lost its terminator");
        CheckTerminated(item.description1, "a description lost its terminator");
        CheckTerminated(item.description2, "a description lost its terminator");
        const int32_t owned = fromSlot ? SaveSlots[slot].items[k] : 0;
        FuzzCheck(item.owned == owned, "owned does not follow the requested slot");
    }
    return 0;
}
