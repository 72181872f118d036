#include "Zov_ROMFile.h"

// The memory file keeps a writable pointer, but without write access it never
// writes through it, so the constant data stay untouched.
Zov_ROMFile::Zov_ROMFile(const void* pvBase, Zov_UInt uiSize, Zov_UInt uiEndianFlags)
    : Zov_MemoryFile(const_cast<void*>(pvBase), uiSize,
                     FS_READACCESS | (uiEndianFlags & (FS_BIGENDIAN | FS_LITTLEENDIAN))) {}

Zov_ROMFile::~Zov_ROMFile() { m_uiStatus = 0; }

const unsigned char* Zov_ROMFile::GetConstantData() {
  return m_uiStatus != 0 ? m_pubData : nullptr;
}
