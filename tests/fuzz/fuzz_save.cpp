#include "save/save_form.h"
#include "save/save_slots.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetMemoryFile("savedata.dat", data, size);
    FuzzCheck(ReadSaveFile() == 0, "an open save file must read as 0");
    CheckClosed();
    // The check that decides whether a save file is kept aside reads the
    // same bytes; its answer is free, its reading must be safe.
    IsWellFormedSaveText(data, size);
    return 0;
}
