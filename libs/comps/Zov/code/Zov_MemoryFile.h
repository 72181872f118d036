// A file over a block of memory that the file does not own.
#ifndef ZOV_MEMORYFILE_H
#define ZOV_MEMORYFILE_H

#include "Zov_File.h"

class Zov_MemoryFile : public Zov_File {
 public:
  // Opens only when uiFlags hold an access bit, uiSize is not 0 and pvBase is
  // not null; otherwise the file stays closed with ERR_NOTOPEN. Without an
  // endian bit the file is little-endian.
  Zov_MemoryFile(void* pvBase, Zov_UInt uiSize, Zov_UInt uiFlags);
  ~Zov_MemoryFile() override;

  // A read that delivers the last byte of the file reports ERR_ENDOFFILE
  // although its bytes were delivered; a read starting at the end delivers
  // nothing.
  Zov_UInt Read8(unsigned char* pubBuffer, Zov_UInt uiCount) override;
  Zov_UInt Read16(unsigned short* puiBuffer, Zov_UInt uiCount) override;
  Zov_UInt Read32(unsigned int* puiBuffer, Zov_UInt uiCount) override;
  // Writes are all or nothing: a write that does not fit writes no byte.
  Zov_UInt Write8(const unsigned char* pubBuffer, Zov_UInt uiCount) override;
  Zov_UInt Write16(const unsigned short* puiBuffer, Zov_UInt uiCount) override;
  Zov_UInt Write32(const unsigned int* puiBuffer, Zov_UInt uiCount) override;
  // Targets beyond the size fail with ERR_NOSPACE; from the end only
  // position 0 is allowed.
  bool Seek(Zov_UInt uiPosition, Zov_UInt uiOrigin) override;
  Zov_UInt GetFilesize() override;
  Zov_UInt GetPosition() override;

 protected:
  Zov_UInt ReadValues(void* pvBuffer, Zov_UInt uiCount, Zov_UInt uiValueSize);
  Zov_UInt WriteValues(const void* pvBuffer, Zov_UInt uiCount, Zov_UInt uiValueSize);
  // Common tests before a read or write; false with the error set.
  bool CanAccess(Zov_UInt uiAccess);

  unsigned char* m_pubData;  // the memory; not owned
  Zov_UInt m_uiSize;         // bytes in the file
  Zov_UInt m_uiPosition;     // 0 .. m_uiSize
};

#endif
