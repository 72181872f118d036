// Entry points of the fuzz targets in the replay program, by target name.
#ifndef FUZZ_TABLE_H
#define FUZZ_TABLE_H

#include <cstddef>
#include <cstdint>

struct FuzzTableEntry {
  const char* pcName;
  int (*pfnEntry)(const uint8_t* pubData, size_t tSize);
};

// Ends with an entry whose name is null.
extern const FuzzTableEntry g_akFuzzTable[];

#endif
