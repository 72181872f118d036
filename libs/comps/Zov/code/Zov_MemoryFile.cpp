/*
 * Serves Zov_File reads, writes and seeks from a caller's buffer of fixed size, which the file
 * neither copies nor frees. Each read and write first passes CanAccess, which checks open state,
 * access bit and position in that order and records the matching error. The 16- and 32-bit forms
 * share ReadValues and WriteValues, which move whole values and swap bytes for a big-endian file.
 * Reaching the end sets ERR_ENDOFFILE even on a call that moved bytes.
 */
#include "Zov_MemoryFile.h"

#include <cstring>

Zov_MemoryFile::Zov_MemoryFile(void* pvBase, Zov_UInt uiSize, Zov_UInt uiFlags)
    : m_pubData(nullptr), m_uiSize(0), m_uiPosition(0) {
  const Zov_UInt uiAccess = uiFlags & (FS_READACCESS | FS_WRITEACCESS);
  // A failed open leaves the status at 0, so every later call reports ERR_NOTOPEN.
  if (uiAccess == 0 || uiSize == 0 || pvBase == nullptr) {
    m_eError = ERR_NOTOPEN;
    return;
  }
  m_pubData = static_cast<unsigned char*>(pvBase);
  m_uiSize = uiSize;
  // The status keeps the access bits and exactly one endian bit, whatever
  // else the flags carried.
  if (uiFlags & FS_BIGENDIAN) {
    m_bNeedSwap = true;
    m_uiStatus = uiAccess | FS_BIGENDIAN;
  } else {
    m_uiStatus = uiAccess | FS_LITTLEENDIAN;
  }
}

Zov_MemoryFile::~Zov_MemoryFile() { m_uiStatus = 0; }

bool Zov_MemoryFile::CanAccess(Zov_UInt uiAccess) {
  if (m_uiStatus == 0) {
    m_eError = ERR_NOTOPEN;
    return false;
  }
  if ((m_uiStatus & uiAccess) == 0) {
    m_eError = uiAccess == FS_READACCESS ? ERR_NOREADACCESS : ERR_NOWRITEACCESS;
    return false;
  }
  // This also rejects a request for 0 bytes at the end, so it too sets ERR_ENDOFFILE.
  if (m_uiPosition >= m_uiSize) {
    m_eError = ERR_ENDOFFILE;
    return false;
  }
  return true;
}

Zov_UInt Zov_MemoryFile::Read8(unsigned char* pubBuffer, Zov_UInt uiCount) {
  if (!CanAccess(FS_READACCESS)) {
    return 0;
  }
  const Zov_UInt uiRemaining = m_uiSize - m_uiPosition;
  // Example: size 10, position 8, count 5 copies 2 bytes, leaves position 10 and sets
  // ERR_ENDOFFILE, yet still returns 2.
  const Zov_UInt uiBytes = uiCount < uiRemaining ? uiCount : uiRemaining;
  if (uiBytes == 0 || pubBuffer == nullptr) {
    return 0;
  }
  std::memcpy(pubBuffer, m_pubData + m_uiPosition, uiBytes);
  m_uiPosition += uiBytes;
  if (m_uiPosition == m_uiSize) {
    m_eError = ERR_ENDOFFILE;
  }
  return uiBytes;
}

Zov_UInt Zov_MemoryFile::ReadValues(void* pvBuffer, Zov_UInt uiCount, Zov_UInt uiValueSize) {
  if (!CanAccess(FS_READACCESS) || pvBuffer == nullptr) {
    return 0;
  }
  // Whole values only: a value of which only a part remains is not delivered.
  // Its slot reads as 0 and its bytes stay unread.
  const Zov_UInt uiRemaining = m_uiSize - m_uiPosition;
  const Zov_UInt uiWhole = uiRemaining / uiValueSize;
  const Zov_UInt uiValues = uiCount < uiWhole ? uiCount : uiWhole;
  const Zov_UInt uiBytes = uiValues * uiValueSize;
  unsigned char* pubBuffer = static_cast<unsigned char*>(pvBuffer);
  // Example: 5 bytes left, 4-byte values, count 2: one value (4 bytes) is copied, the second slot
  // is zeroed, 1 byte stays unread and ERR_ENDOFFILE is set. Only the first missing slot is
  // zeroed.
  if (uiValues < uiCount) {
    if (uiRemaining % uiValueSize != 0) {
      std::memset(pubBuffer + uiBytes, 0, uiValueSize);
    }
    m_eError = ERR_ENDOFFILE;
  }
  if (uiBytes == 0) {
    return 0;
  }
  std::memcpy(pubBuffer, m_pubData + m_uiPosition, uiBytes);
  m_uiPosition += uiBytes;
  if (m_uiPosition == m_uiSize) {
    m_eError = ERR_ENDOFFILE;
  }
  // Swapped in the caller's buffer after the copy, over the delivered values only.
  if (m_bNeedSwap) {
    SwapBytes(pubBuffer, uiValues, uiValueSize);
  }
  return uiBytes;
}

Zov_UInt Zov_MemoryFile::Read16(unsigned short* puiBuffer, Zov_UInt uiCount) {
  return ReadValues(puiBuffer, uiCount, 2);
}

Zov_UInt Zov_MemoryFile::Read32(unsigned int* puiBuffer, Zov_UInt uiCount) {
  return ReadValues(puiBuffer, uiCount, 4);
}

Zov_UInt Zov_MemoryFile::Write8(const unsigned char* pubBuffer, Zov_UInt uiCount) {
  return WriteValues(pubBuffer, uiCount, 1);
}

Zov_UInt Zov_MemoryFile::WriteValues(const void* pvBuffer, Zov_UInt uiCount, Zov_UInt uiValueSize) {
  if (!CanAccess(FS_WRITEACCESS)) {
    return 0;
  }
  // Counted in 64 bits so that a huge count cannot wrap into a small write.
  const uint64_t ulBytes = static_cast<uint64_t>(uiCount) * uiValueSize;
  // Example: 0x80000000 values of 2 bytes is 0x100000000 bytes, 0 in 32 bits; here it exceeds the
  // room and nothing is written. The room is never 0, as CanAccess rejected the end.
  if (ulBytes > m_uiSize - m_uiPosition) {
    m_eError = ERR_NOSPACE;
    return 0;
  }
  const Zov_UInt uiBytes = static_cast<Zov_UInt>(ulBytes);
  if (uiBytes == 0 || pvBuffer == nullptr) {
    return 0;
  }
  unsigned char* pubDest = m_pubData + m_uiPosition;
  std::memcpy(pubDest, pvBuffer, uiBytes);
  // Swapped in the file's memory, so the caller's buffer stays untouched; Write8 passes size 1 and
  // never swaps.
  if (m_bNeedSwap && uiValueSize > 1) {
    SwapBytes(pubDest, uiCount, uiValueSize);
  }
  m_uiPosition += uiBytes;
  if (m_uiPosition == m_uiSize) {
    m_eError = ERR_ENDOFFILE;
  }
  return uiBytes;
}

Zov_UInt Zov_MemoryFile::Write16(const unsigned short* puiBuffer, Zov_UInt uiCount) {
  return WriteValues(puiBuffer, uiCount, 2);
}

Zov_UInt Zov_MemoryFile::Write32(const unsigned int* puiBuffer, Zov_UInt uiCount) {
  return WriteValues(puiBuffer, uiCount, 4);
}

bool Zov_MemoryFile::Seek(Zov_UInt uiPosition, Zov_UInt uiOrigin) {
  if (m_uiStatus == 0) {
    m_eError = ERR_NOTOPEN;
    return false;
  }
  Zov_UInt uiTarget;
  switch (uiOrigin) {
    case 0:
      uiTarget = uiPosition;
      break;
    case 1:
      // Unsigned wrap-around is intended: 0xFFFFFFFF steps one byte back.
      uiTarget = m_uiPosition + uiPosition;
      break;
    case 2:
      // From the end only offset 0 is accepted, so there is no step back from the end.
      if (uiPosition != 0) {
        m_eError = ERR_NOSPACE;
        return false;
      }
      uiTarget = m_uiSize;
      break;
    default:
      m_eError = ERR_UNKNOWNPARAM;
      return false;
  }
  // The end itself is a valid position. Example: from position 0, a relative 0xFFFFFFFF gives
  // 0xFFFFFFFF, past any smaller size, so ERR_NOSPACE.
  if (uiTarget > m_uiSize) {
    m_eError = ERR_NOSPACE;
    return false;
  }
  m_uiPosition = uiTarget;
  m_eError = ERR_NONE;
  return true;
}

Zov_UInt Zov_MemoryFile::GetFilesize() {
  if (m_uiStatus == 0) {
    m_eError = ERR_NOTOPEN;
    return 0;
  }
  return m_uiSize;
}

Zov_UInt Zov_MemoryFile::GetPosition() {
  if (m_uiStatus == 0) {
    m_eError = ERR_NOTOPEN;
    return 0;
  }
  return m_uiPosition;
}
