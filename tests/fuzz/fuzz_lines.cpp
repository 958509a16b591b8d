#include "story/line_table.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetMemoryFile("resource/text/lines_test.dat", data, size);
    FuzzCheck(LoadLineTable() == 0, "an open lines file must read as 0");
    CheckClosed();
    for (const LineRecord& line : LineTable) {
        for (const auto& row : line.rows) CheckTerminated(row, "a row lost its terminator");
    }
    return 0;
}
