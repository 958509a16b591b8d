/*
 * Feeds the fuzzer's bytes to the branch table reader, which must return 0 whatever they hold and
 * close its file.
 */
#include "story/decision_tables.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetMemoryFile("resource/text/branch_test.dat", data, size);
    FuzzCheck(LoadBranchTable() == 0, "an open branch file must read as 0");
    CheckClosed();
    return 0;
}
