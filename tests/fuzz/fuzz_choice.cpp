/*
 * Hands arbitrary bytes to the choice table reader, which must return 0 for them and leave no file
 * open.
 */
#include "story/decision_tables.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetMemoryFile("resource/text/choice_test.dat", data, size);
    FuzzCheck(LoadChoiceTable() == 0, "an open choice file must read as 0");
    CheckClosed();
    return 0;
}
