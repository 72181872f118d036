#include "Zov_PlatformFile.h"

#include <cstring>

using namespace Zov_PlatformFileIO;

namespace {

const Zov_UInt cuiMaxOffset = 0x7FFFFFFFu;  // largest offset the platform seek takes

// The platform seeks by a signed 32-bit offset; relative positions travel as
// their two's-complement pattern (0xFFFFFFFF is one byte back).
Zov_Int ToOffset(Zov_UInt uiValue) {
  return uiValue <= cuiMaxOffset ? static_cast<Zov_Int>(uiValue)
                                 : -static_cast<Zov_Int>(~uiValue) - 1;
}

}  // namespace

Zov_PlatformFile::Zov_PlatformFile(const char* acName, Zov_UInt uiFlags)
    : m_pvHandle(nullptr), m_eLastOperation(LAST_NONE) {
  Open(acName, nullptr, uiFlags);
}

Zov_PlatformFile::Zov_PlatformFile(const Zov_WChar* awcName, Zov_UInt uiFlags)
    : m_pvHandle(nullptr), m_eLastOperation(LAST_NONE) {
  Open(nullptr, awcName, uiFlags);
}

void Zov_PlatformFile::Open(const char* acName, const Zov_WChar* awcName, Zov_UInt uiFlags) {
  static const Zov_WChar awcReadWrite[] = {'r', '+', 'b', 0};
  static const Zov_WChar awcWrite[] = {'w', 'b', 0};
  static const Zov_WChar awcRead[] = {'r', 'b', 0};
  const Zov_UInt uiAccess = uiFlags & (FS_READACCESS | FS_WRITEACCESS);
  const char* acMode;
  const Zov_WChar* awcMode;
  if (uiAccess == (FS_READACCESS | FS_WRITEACCESS)) {
    acMode = "r+b";
    awcMode = awcReadWrite;
  } else if (uiAccess == FS_WRITEACCESS) {
    acMode = "wb";
    awcMode = awcWrite;
  } else if (uiAccess == FS_READACCESS) {
    acMode = "rb";
    awcMode = awcRead;
  } else {
    m_eError = ERR_NOTOPEN;
    return;
  }
  if (acName == nullptr && awcName == nullptr) {
    m_eError = ERR_NOTOPEN;
    return;
  }
  m_uiStatus = uiAccess;
  SetEndian(uiFlags);
  m_pvHandle = acName != nullptr ? Zov_PlatformFOpen(acName, acMode)
                                 : Zov_PlatformFOpen(awcName, awcMode);
  if (m_pvHandle == nullptr) {
    m_uiStatus = 0;
    m_eError = ERR_NOTOPEN;
  }
}

Zov_PlatformFile::~Zov_PlatformFile() {
  if (m_uiStatus != 0 && m_pvHandle != nullptr) {
    if (m_uiStatus == FS_ENUMFILES) {
      Zov_PlatformFindClose(m_pvHandle);
    } else {
      Zov_PlatformFClose(m_pvHandle);
    }
  } else {
    m_eError = ERR_NOTOPEN;
  }
  m_pvHandle = nullptr;
  m_uiStatus = 0;
}

bool Zov_PlatformFile::IsUsable() {
  if (m_uiStatus == 0 || m_pvHandle == nullptr) {
    m_eError = ERR_NOTOPEN;
    return false;
  }
  if (m_uiStatus == FS_ENUMFILES) {
    m_eError = ERR_FILESEARCH;
    return false;
  }
  return true;
}

bool Zov_PlatformFile::CanAccess(Zov_UInt uiAccess) {
  if (!IsUsable()) {
    return false;
  }
  if ((m_uiStatus & uiAccess) == 0) {
    m_eError = uiAccess == FS_READACCESS ? ERR_NOREADACCESS : ERR_NOWRITEACCESS;
    return false;
  }
  return true;
}

// A C stream open for reading and writing must be positioned between a read
// and a following write (and back); a seek by 0 does that without moving.
void Zov_PlatformFile::ChangeDirection(LastOperation_t eNext) {
  if (m_eLastOperation != LAST_NONE && m_eLastOperation != eNext) {
    Zov_PlatformFSeek(m_pvHandle, 0, 1);
  }
  m_eLastOperation = eNext;
}

bool Zov_PlatformFile::PlatformSeek(Zov_Int iOffset, Zov_UInt uiOrigin) {
  m_eLastOperation = LAST_NONE;
  return Zov_PlatformFSeek(m_pvHandle, iOffset, uiOrigin);
}

Zov_UInt Zov_PlatformFile::Read8(unsigned char* pubBuffer, Zov_UInt uiCount) {
  if (!CanAccess(FS_READACCESS) || pubBuffer == nullptr) {
    return 0;
  }
  ChangeDirection(LAST_READ);
  Zov_UInt uiRead = Zov_PlatformFRead(m_pvHandle, pubBuffer, uiCount);
  if (uiRead > uiCount) {
    uiRead = uiCount;
  }
  if (uiRead < uiCount) {
    m_eError = ERR_ENDOFFILE;
  }
  return uiRead;
}

Zov_UInt Zov_PlatformFile::ReadValues(void* pvBuffer, Zov_UInt uiCount, Zov_UInt uiValueSize) {
  if (!CanAccess(FS_READACCESS) || pvBuffer == nullptr) {
    return 0;
  }
  ChangeDirection(LAST_READ);
  // Counted in 64 bits; a request beyond what one read returns is cut to
  // whole values and reported like any short read.
  const uint64_t ulAsked = static_cast<uint64_t>(uiCount) * uiValueSize;
  const Zov_UInt uiAsk = ulAsked > 0xFFFFFFFFu ? 0xFFFFFFFFu - 0xFFFFFFFFu % uiValueSize
                                               : static_cast<Zov_UInt>(ulAsked);
  unsigned char* pubBuffer = static_cast<unsigned char*>(pvBuffer);
  Zov_UInt uiRead = Zov_PlatformFRead(m_pvHandle, pubBuffer, uiAsk);
  if (uiRead > uiAsk) {
    uiRead = uiAsk;
  }
  // A value the file holds only in part is not delivered: its slot reads as
  // 0 and its bytes are put back for a later, smaller read.
  const Zov_UInt uiPartial = uiRead % uiValueSize;
  if (uiPartial != 0) {
    uiRead -= uiPartial;
    std::memset(pubBuffer + uiRead, 0, uiValueSize);
    PlatformSeek(-static_cast<Zov_Int>(uiPartial), 1);
  }
  if (uiRead < ulAsked) {
    m_eError = ERR_ENDOFFILE;
  }
  if (m_bNeedSwap) {
    SwapBytes(pubBuffer, uiRead / uiValueSize, uiValueSize);
  }
  return uiRead;
}

Zov_UInt Zov_PlatformFile::Read16(unsigned short* puiBuffer, Zov_UInt uiCount) {
  return ReadValues(puiBuffer, uiCount, 2);
}

Zov_UInt Zov_PlatformFile::Read32(unsigned int* puiBuffer, Zov_UInt uiCount) {
  return ReadValues(puiBuffer, uiCount, 4);
}

bool Zov_PlatformFile::Flush() {
  return m_pvHandle != nullptr && Zov_PlatformFileIO::Zov_PlatformFFlush(m_pvHandle);
}

Zov_UInt Zov_PlatformFile::Write8(const unsigned char* pubBuffer, Zov_UInt uiCount) {
  return WriteValues(pubBuffer, uiCount, 1);
}

Zov_UInt Zov_PlatformFile::WriteValues(const void* pvBuffer, Zov_UInt uiCount,
                                       Zov_UInt uiValueSize) {
  if (!CanAccess(FS_WRITEACCESS)) {
    return 0;
  }
  const uint64_t ulBytes = static_cast<uint64_t>(uiCount) * uiValueSize;
  if (ulBytes > 0xFFFFFFFFu) {
    // More than one write can report: refused before any byte is written.
    m_eError = ERR_NOSPACE;
    return 0;
  }
  const Zov_UInt uiBytes = static_cast<Zov_UInt>(ulBytes);
  if (uiBytes == 0 || pvBuffer == nullptr) {
    return 0;
  }
  ChangeDirection(LAST_WRITE);
  Zov_UInt uiWritten = 0;
  if (!m_bNeedSwap || uiValueSize == 1) {
    uiWritten = Zov_PlatformFWrite(m_pvHandle, pvBuffer, uiBytes);
  } else {
    // Swapped through a small buffer (the caller's data stay as they are),
    // several values per platform write; stops at the first short write.
    unsigned char aubChunk[256];
    const unsigned char* pubSource = static_cast<const unsigned char*>(pvBuffer);
    while (uiWritten < uiBytes) {
      const Zov_UInt uiLeft = uiBytes - uiWritten;
      const Zov_UInt uiChunk = uiLeft < sizeof(aubChunk) ? uiLeft : sizeof(aubChunk);
      std::memcpy(aubChunk, pubSource + uiWritten, uiChunk);
      SwapBytes(aubChunk, uiChunk / uiValueSize, uiValueSize);
      const Zov_UInt uiPut = Zov_PlatformFWrite(m_pvHandle, aubChunk, uiChunk);
      uiWritten += uiPut < uiChunk ? uiPut : uiChunk;
      if (uiPut < uiChunk) {
        break;
      }
    }
  }
  if (uiWritten > uiBytes) {
    uiWritten = uiBytes;
  }
  if (uiWritten != uiBytes) {
    m_eError = ERR_NOSPACE;
  }
  return uiWritten;
}

Zov_UInt Zov_PlatformFile::Write16(const unsigned short* puiBuffer, Zov_UInt uiCount) {
  return WriteValues(puiBuffer, uiCount, 2);
}

Zov_UInt Zov_PlatformFile::Write32(const unsigned int* puiBuffer, Zov_UInt uiCount) {
  return WriteValues(puiBuffer, uiCount, 4);
}

bool Zov_PlatformFile::Seek(Zov_UInt uiPosition, Zov_UInt uiOrigin) {
  if (!IsUsable()) {
    return false;
  }
  if (uiOrigin > 2) {
    m_eError = ERR_UNKNOWNPARAM;
    return false;
  }
  bool bDone;
  if ((m_uiStatus & (FS_READACCESS | FS_WRITEACCESS)) == FS_READACCESS) {
    // A read-only file cannot grow: the target must lie within it. It is
    // reached by an absolute seek once it has been checked.
    const Zov_UInt uiSize = GetFilesize();
    Zov_UInt uiTarget;
    if (uiOrigin == 0) {
      uiTarget = uiPosition;
    } else if (uiOrigin == 1) {
      uiTarget = GetPosition() + uiPosition;  // wraps like the memory file
    } else {
      uiTarget = uiPosition == 0 ? uiSize : 0xFFFFFFFFu;
    }
    if (uiTarget > uiSize || uiTarget > cuiMaxOffset) {
      m_eError = ERR_NOSPACE;
      return false;
    }
    bDone = PlatformSeek(static_cast<Zov_Int>(uiTarget), 0);
  } else if (uiOrigin == 0) {
    // The platform seek cannot express an absolute position above 2^31 - 1.
    bDone = uiPosition <= cuiMaxOffset && PlatformSeek(static_cast<Zov_Int>(uiPosition), 0);
  } else {
    bDone = PlatformSeek(ToOffset(uiPosition), uiOrigin);
  }
  if (!bDone) {
    m_eError = ERR_NOSPACE;
    return false;
  }
  m_eError = ERR_NONE;
  return true;
}

Zov_UInt Zov_PlatformFile::GetPosition() {
  if (!IsUsable()) {
    return 0;
  }
  return Zov_PlatformFTell(m_pvHandle);
}

Zov_UInt Zov_PlatformFile::GetFilesize() {
  if (!IsUsable()) {
    return 0;
  }
  const Zov_UInt uiPosition = Zov_PlatformFTell(m_pvHandle);
  PlatformSeek(0, 2);
  const Zov_UInt uiSize = Zov_PlatformFTell(m_pvHandle);
  PlatformSeek(ToOffset(uiPosition), 0);
  return uiSize;
}
