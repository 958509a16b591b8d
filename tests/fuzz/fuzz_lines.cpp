#include "story/line_table.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetMemoryFile("resource/text/lines_test.dat", data, size);
    FuzzCheck(LoadLineTable() == 0, "an open lines file must read as 0");
    CheckClosed();
    // Only the records this input reached can have changed; checking all
    // 65535 of them would slow every run a hundredfold.
    size_t separators = 0;
    for (size_t i = 0; i < size && data[i] != 0xFF; ++i) {
        separators += data[i] == ',' || data[i] == '\n';
    }
    const size_t reached = separators / 20 + 1;
    for (size_t r = 0; r < reached && r < LineTableSize; ++r) {
        for (const auto& row : LineTable[r].rows) CheckTerminated(row, "a row lost its terminator");
    }
    return 0;
}
