// The platform as the fuzz targets see it: the one file a reader opens is
// the fuzzer's input, held in memory; pictures and sounds never load.
#pragma once

#include <cstddef>
#include <cstdint>

// From now on opening `path` reads `data`; any other path fails to open.
void SetMemoryFile(const char* path, const uint8_t* data, size_t size);
// Files opened and not yet closed; a reader must leave none behind.
int OpenMemoryFiles();
