// A file over the platform's file I/O (Zov_PlatformFileIO). On the firmware
// that I/O has no file system, so a platform file never opens there.
#ifndef ZOV_PLATFORMFILE_H
#define ZOV_PLATFORMFILE_H

#include "Zov_File.h"
#include "Zov_Platform.h"

class Zov_PlatformFile : public Zov_File {
 public:
  // Read and write access open the file in place ("r+b"), write access alone
  // creates or empties it ("wb"), read access alone reads it ("rb"). Without
  // an access bit, or when the platform cannot open the name, the file stays
  // closed with ERR_NOTOPEN.
  Zov_PlatformFile(const char* acName, Zov_UInt uiFlags);
  // The same by UTF-16 path; the file is shared with other openers.
  Zov_PlatformFile(const Zov_WChar* awcName, Zov_UInt uiFlags);
  // Closes the handle.
  ~Zov_PlatformFile() override;

  // A read that gets fewer bytes than asked reports ERR_ENDOFFILE; a write
  // that puts fewer bytes reports ERR_NOSPACE.
  Zov_UInt Read8(unsigned char* pubBuffer, Zov_UInt uiCount) override;
  Zov_UInt Read16(unsigned short* puiBuffer, Zov_UInt uiCount) override;
  Zov_UInt Read32(unsigned int* puiBuffer, Zov_UInt uiCount) override;
  Zov_UInt Write8(const unsigned char* pubBuffer, Zov_UInt uiCount) override;
  Zov_UInt Write16(const unsigned short* puiBuffer, Zov_UInt uiCount) override;
  Zov_UInt Write32(const unsigned int* puiBuffer, Zov_UInt uiCount) override;
  // A read-only file refuses targets beyond its end (ERR_NOSPACE); a file
  // with write access may be positioned beyond the end, where a write
  // extends it.
  bool Seek(Zov_UInt uiPosition, Zov_UInt uiOrigin) override;
  Zov_UInt GetFilesize() override;
  Zov_UInt GetPosition() override;
  // Hands what was written to the system, so that it survives a crash of the
  // program; false when the file is not open or the system refuses.
  bool Flush();

 protected:
  void* m_pvHandle;  // the platform's handle, null when not open

 private:
  enum LastOperation_t { LAST_NONE, LAST_READ, LAST_WRITE };

  void Open(const char* acName, const Zov_WChar* awcName, Zov_UInt uiFlags);
  // Tests common to every operation; false with the error set.
  bool IsUsable();
  bool CanAccess(Zov_UInt uiAccess);
  void ChangeDirection(LastOperation_t eNext);
  bool PlatformSeek(Zov_Int iOffset, Zov_UInt uiOrigin);
  Zov_UInt ReadValues(void* pvBuffer, Zov_UInt uiCount, Zov_UInt uiValueSize);
  Zov_UInt WriteValues(const void* pvBuffer, Zov_UInt uiCount, Zov_UInt uiValueSize);

  LastOperation_t m_eLastOperation;  // for switching a read-write stream's direction
};

#endif
