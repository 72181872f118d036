// Byte-stream file of the core library. Every reader and writer of the system
// works on a Zov_File: memory files, ROM files over constant data used in
// place, and platform files over the platform's file I/O.
//
// Multi-byte reads and writes swap bytes when the file is marked big-endian
// (both targets are little-endian). Failures never throw and never trace: they
// show in the returned byte count or truth value and in the last-error code.
// The error code is sticky: only a successful seek resets it to ERR_NONE.
#ifndef ZOV_FILE_H
#define ZOV_FILE_H

#include "Zov_Types.h"

// Open flags; the same bits make up the status word of an open file.
enum Zov_File_Flags {
  FS_READACCESS = 1,    // file may be read
  FS_WRITEACCESS = 2,   // file may be written
  FS_BIGENDIAN = 4,     // multi-byte values in the file are big-endian
  FS_LITTLEENDIAN = 8,  // multi-byte values in the file are little-endian
  FS_ENUMFILES = 16     // the handle is a directory search, not an open file
};

// The last error of a file (kept in one byte; error messages print the number).
enum Zov_File_Errors : Zov_UByte {
  ERR_NONE = 0,          // a seek succeeded
  ERR_NOTOPEN = 1,       // the file is not open, or opening failed
  ERR_NOWRITEACCESS = 2, // writing a file without write access
  ERR_NOREADACCESS = 3,  // reading a file without read access
  ERR_ENDOFFILE = 4,     // a read or write starts at or reaches the end
  ERR_NOSPACE = 5,       // seek target outside the file, write does not fit, platform write/seek failed
  ERR_FILESEARCH = 6,    // a file operation on a directory-search handle
  ERR_UNKNOWNPARAM = 7   // a seek origin other than 0, 1 and 2
};

class Zov_File {
 public:
  Zov_File();
  virtual ~Zov_File();

  // Reads and writes return the number of BYTES moved, also for the 16- and
  // 32-bit forms (a Read16 of 2 values returns 4). A 16- or 32-bit read never
  // delivers a value in part: when fewer bytes than a whole value remain,
  // that value's slot in the buffer is set to 0 and its bytes stay unread.
  virtual Zov_UInt Read8(unsigned char* pubBuffer, Zov_UInt uiCount) = 0;
  virtual Zov_UInt Read16(unsigned short* puiBuffer, Zov_UInt uiCount) = 0;
  virtual Zov_UInt Read32(unsigned int* puiBuffer, Zov_UInt uiCount) = 0;
  virtual Zov_UInt Write8(const unsigned char* pubBuffer, Zov_UInt uiCount) = 0;
  virtual Zov_UInt Write16(const unsigned short* puiBuffer, Zov_UInt uiCount) = 0;
  virtual Zov_UInt Write32(const unsigned int* puiBuffer, Zov_UInt uiCount) = 0;
  // Origin 0: from the start, 1: from the current position (the position is
  // added in unsigned 32-bit arithmetic, so 0xFFFFFFFF moves one byte back),
  // 2: from the end.
  virtual bool Seek(Zov_UInt uiPosition, Zov_UInt uiOrigin) = 0;
  virtual bool Reset();
  virtual Zov_UInt GetFilesize() = 0;
  virtual Zov_UInt GetRemainingBytes();
  virtual Zov_UInt GetPosition() = 0;
  // The start of the whole content when the file lies in constant memory and
  // may be used in place; null otherwise.
  virtual const unsigned char* GetConstantData();

  // FS_BIGENDIAN switches swapping on, otherwise FS_LITTLEENDIAN switches it
  // off (neither leaves it). The status word of an open file records the
  // chosen order; a closed file stays closed.
  void SetEndian(Zov_UInt uiFlags);

  bool IsOpen() const { return m_uiStatus != 0; }
  Zov_File_Errors GetError() const { return m_eError; }
  Zov_UInt GetStatus() const { return m_uiStatus; }

  // One value each; 0 when nothing (or only part of the value) was read.
  unsigned char Read8i();
  unsigned short Read16i();
  unsigned int Read32i();
  Zov_UInt Write8i(unsigned char ubValue);
  Zov_UInt Write16i(unsigned short usValue);
  Zov_UInt Write32i(unsigned int uiValue);

  // Reads one line of 8-bit text into pcBuffer (uiSize bytes, terminator
  // included). The line ends at a 0 byte, at CR or LF (a pair of line-end
  // bytes such as CR LF ends one line), at the end of the file or at an error
  // left over from before. Bytes beyond uiSize - 1 are consumed up to the
  // first one that does not fit. Returns the number of bytes stored
  // including the terminating 0; 0 only for uiSize 0.
  Zov_UInt ReadString(char* pcBuffer, Zov_UInt uiSize);

  // Writes the characters of the zero-terminated text, followed by the
  // terminating 0 when bWithTermination is true, in one write. Returns the
  // bytes written.
  Zov_UInt WriteString(const char* pcBuffer, const bool& bWithTermination);

  static unsigned short Swap16(unsigned short usValue) {
    return static_cast<unsigned short>((usValue >> 8) | (usValue << 8));
  }
  static unsigned int Swap32(unsigned int uiValue) {
    return (uiValue >> 24) | ((uiValue >> 8) & 0x0000FF00u) | ((uiValue << 8) & 0x00FF0000u) |
           (uiValue << 24);
  }

 protected:
  // Swaps uiCount values of 2 or 4 bytes in place; pvData needs no alignment.
  static void SwapBytes(void* pvData, Zov_UInt uiCount, Zov_UInt uiValueSize);

  Zov_UInt m_uiStatus;        // 0: closed; else access bits and one endian bit, or FS_ENUMFILES
  bool m_bNeedSwap;           // multi-byte values are byte-swapped (big-endian file)
  Zov_File_Errors m_eError;   // last error; only a successful seek clears it

 private:
  Zov_File(const Zov_File&) = delete;
  Zov_File& operator=(const Zov_File&) = delete;
};

#endif
