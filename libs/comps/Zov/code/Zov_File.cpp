#include "Zov_File.h"

#include <cstring>

Zov_File::Zov_File() : m_uiStatus(0), m_bNeedSwap(false), m_eError(ERR_NONE) {}

Zov_File::~Zov_File() { m_uiStatus = 0; }

bool Zov_File::Reset() {
  if (m_uiStatus == 0) {
    m_eError = ERR_NOTOPEN;
    return false;
  }
  return Seek(0, 0);
}

Zov_UInt Zov_File::GetRemainingBytes() {
  if (m_uiStatus == 0) {
    m_eError = ERR_NOTOPEN;
    return 0;
  }
  const Zov_UInt uiSize = GetFilesize();
  const Zov_UInt uiPosition = GetPosition();
  return uiPosition < uiSize ? uiSize - uiPosition : 0;
}

const unsigned char* Zov_File::GetConstantData() { return nullptr; }

void Zov_File::SetEndian(Zov_UInt uiFlags) {
  if (uiFlags & FS_BIGENDIAN) {
    m_bNeedSwap = true;
  } else if (uiFlags & FS_LITTLEENDIAN) {
    m_bNeedSwap = false;
  }
  // Giving a closed file (or a directory search) an endian bit would make it
  // look open; only an open file's status records the byte order.
  if (m_uiStatus != 0 && m_uiStatus != FS_ENUMFILES) {
    m_uiStatus &= ~static_cast<Zov_UInt>(FS_BIGENDIAN | FS_LITTLEENDIAN);
    m_uiStatus |= (uiFlags & FS_BIGENDIAN) ? FS_BIGENDIAN : FS_LITTLEENDIAN;
  }
}

unsigned char Zov_File::Read8i() {
  unsigned char ubValue = 0;
  Read8(&ubValue, 1);
  return ubValue;
}

unsigned short Zov_File::Read16i() {
  unsigned short usValue = 0;
  Read16(&usValue, 1);
  return usValue;
}

unsigned int Zov_File::Read32i() {
  unsigned int uiValue = 0;
  Read32(&uiValue, 1);
  return uiValue;
}

Zov_UInt Zov_File::Write8i(unsigned char ubValue) { return Write8(&ubValue, 1); }

Zov_UInt Zov_File::Write16i(unsigned short usValue) { return Write16(&usValue, 1); }

Zov_UInt Zov_File::Write32i(unsigned int uiValue) { return Write32(&uiValue, 1); }

Zov_UInt Zov_File::ReadString(char* pcBuffer, Zov_UInt uiSize) {
  if (uiSize == 0 || pcBuffer == nullptr) {
    return 0;
  }
  const unsigned char ubLF = 10;
  const unsigned char ubCR = 13;
  Zov_UInt uiStored = 0;
  unsigned char ubLast = 0;
  for (;;) {
    // An error left over from an earlier operation ends the line after one
    // more byte has been consumed, as callers that loop on the error expect.
    const bool bErrorBefore = m_eError != ERR_NONE;
    unsigned char ubByte = 0;
    if (Read8(&ubByte, 1) != 1) {
      ubByte = 0;
    }
    ubLast = ubByte;
    if (ubByte == 0 || ubByte == ubLF || ubByte == ubCR || uiStored >= uiSize - 1 || bErrorBefore) {
      break;
    }
    pcBuffer[uiStored++] = static_cast<char>(ubByte);
    // The read that delivers the last byte of a memory file already reports
    // the end; the byte itself is kept, the line ends after it.
    if (m_eError != ERR_NONE) {
      break;
    }
  }
  if (ubLast == ubLF || ubLast == ubCR) {
    // A pair of line-end bytes ends one line. Only a byte that was actually
    // read is put back: stepping back after a failed read would re-read the
    // line end and clear the error, so a loop until the error never ended.
    unsigned char ubNext = 0;
    if (Read8(&ubNext, 1) == 1 && ubNext != ubLF && ubNext != ubCR) {
      Seek(GetPosition() - 1, 0);
    }
  }
  pcBuffer[uiStored] = 0;
  return uiStored + 1;
}

Zov_UInt Zov_File::WriteString(const char* pcBuffer, const bool& bWithTermination) {
  if (pcBuffer == nullptr) {
    return 0;
  }
  const size_t tLength = std::strlen(pcBuffer) + (bWithTermination ? 1 : 0);
  if (tLength > 0xFFFFFFFFu) {
    // Longer than any file can take: nothing is written rather than a part.
    m_eError = ERR_NOSPACE;
    return 0;
  }
  return Write8(reinterpret_cast<const unsigned char*>(pcBuffer), static_cast<Zov_UInt>(tLength));
}

void Zov_File::SwapBytes(void* pvData, Zov_UInt uiCount, Zov_UInt uiValueSize) {
  unsigned char* pubData = static_cast<unsigned char*>(pvData);
  for (Zov_UInt i = 0; i < uiCount; ++i, pubData += uiValueSize) {
    if (uiValueSize == 2) {
      const unsigned char ubTmp = pubData[0];
      pubData[0] = pubData[1];
      pubData[1] = ubTmp;
    } else {
      unsigned char ubTmp = pubData[0];
      pubData[0] = pubData[3];
      pubData[3] = ubTmp;
      ubTmp = pubData[1];
      pubData[1] = pubData[2];
      pubData[2] = ubTmp;
    }
  }
}
