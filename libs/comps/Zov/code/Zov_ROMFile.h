// A read-only memory file over constant data (for example an entry of a
// resource archive in flash). Readers may use the data in place through
// GetConstantData; the file never writes to it.
#ifndef ZOV_ROMFILE_H
#define ZOV_ROMFILE_H

#include "Zov_MemoryFile.h"

class Zov_ROMFile : public Zov_MemoryFile {
 public:
  // Read access only, little-endian unless uiEndianFlags holds FS_BIGENDIAN;
  // an access bit in uiEndianFlags never grants writing. Closed with
  // ERR_NOTOPEN when pvBase is null or uiSize is 0.
  Zov_ROMFile(const void* pvBase, Zov_UInt uiSize, Zov_UInt uiEndianFlags = FS_LITTLEENDIAN);
  ~Zov_ROMFile() override;

  // The start of the data (not the current position), also after reads;
  // null when the file is closed.
  const unsigned char* GetConstantData() override;
};

#endif
