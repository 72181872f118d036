#include "Zov_String.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>

#include "Zov_Printf.h"

const Zov_String Zov_String::ms_ckEmptyString("");

namespace {

// Returned for strings without storage, so callers always get a text.
const unsigned short s_awcEmptyUTF16[1] = {0};
const unsigned char s_aubEmptyUTF8[1] = {0};

const unsigned short REPLACEMENT_CHARACTER = 0xFFFD;

// Results of DecodeUTF8 that are not code points.
const long UTF8_INVALID_LEAD = -1;  // the byte cannot begin a character
const long UTF8_SKIPPED = -2;       // a 5- or 6-byte form: left out
const long UTF8_MALFORMED = -3;     // broken, overlong or not a scalar value

// Bytes announced by a UTF-8 lead byte, 0 for a byte that cannot begin one.
Zov_UInt LeadSize(unsigned char ubLead) {
  if (ubLead < 0x80) return 1;
  if ((ubLead & 0xE0) == 0xC0) return 2;
  if ((ubLead & 0xF0) == 0xE0) return 3;
  if ((ubLead & 0xF8) == 0xF0) return 4;
  if ((ubLead & 0xFC) == 0xF8) return 5;
  if ((ubLead & 0xFE) == 0xFC) return 6;
  return 0;
}

// Decodes the character starting at pubSource (whose first byte is not 0).
// Continuation bytes are read one at a time and only while they really are
// continuation bytes (10xxxxxx), so a sequence cut short by the terminating
// 0 (or by any other byte) is never read past: uiUsed is the number of bytes
// that belong to the character, and decoding resumes at the byte that broke
// the sequence.
long DecodeUTF8(const unsigned char* pubSource, Zov_UInt& uiUsed) {
  const unsigned char ubLead = pubSource[0];
  uiUsed = 1;
  const Zov_UInt uiSize = LeadSize(ubLead);
  if (uiSize == 1) return ubLead;
  if (uiSize == 0) return UTF8_INVALID_LEAD;

  unsigned long ulValue = ubLead & (0xFFu >> (uiSize + 1));
  for (Zov_UInt i = 1; i < uiSize; ++i) {
    const unsigned char ubNext = pubSource[i];
    if ((ubNext & 0xC0) != 0x80) return (uiSize >= 5) ? UTF8_SKIPPED : UTF8_MALFORMED;
    ulValue = (ulValue << 6) | (ubNext & 0x3Fu);
    uiUsed = i + 1;
  }
  if (uiSize >= 5) return UTF8_SKIPPED;

  // Overlong forms would let e.g. C0 80 smuggle a 0 or C0 AF a '/' past
  // checks made on the raw bytes; surrogates and values beyond U+10FFFF are
  // not characters.
  static const unsigned long aulMinimum[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (ulValue < aulMinimum[uiSize]) return UTF8_MALFORMED;
  if (ulValue >= 0xD800 && ulValue <= 0xDFFF) return UTF8_MALFORMED;
  if (ulValue > 0x10FFFF) return UTF8_MALFORMED;
  return static_cast<long>(ulValue);
}

// Decodes a 0-terminated UTF-8 text into UTF-16 (pwcDest may be null to
// measure). Returns the number of code units; bValid is false when a byte
// that cannot begin a character stands at a character start.
Zov_UInt DecodeUTF8Text(const unsigned char* pubSource, unsigned short* pwcDest, bool& bValid) {
  Zov_UInt uiUnits = 0;
  bValid = true;
  while (*pubSource != 0) {
    Zov_UInt uiUsed = 0;
    const long lValue = DecodeUTF8(pubSource, uiUsed);
    pubSource += uiUsed;
    if (lValue == UTF8_INVALID_LEAD) {
      bValid = false;
      return 0;
    }
    if (lValue == UTF8_SKIPPED) continue;
    if (lValue == UTF8_MALFORMED) {
      if (pwcDest) pwcDest[uiUnits] = REPLACEMENT_CHARACTER;
      ++uiUnits;
    } else if (lValue >= 0x10000) {
      if (pwcDest) {
        const unsigned long ulOffset = static_cast<unsigned long>(lValue) - 0x10000;
        pwcDest[uiUnits] = static_cast<unsigned short>(0xD800 | (ulOffset >> 10));
        pwcDest[uiUnits + 1] = static_cast<unsigned short>(0xDC00 | (ulOffset & 0x3FF));
      }
      uiUnits += 2;
    } else {
      if (pwcDest) pwcDest[uiUnits] = static_cast<unsigned short>(lValue);
      ++uiUnits;
    }
  }
  return uiUnits;
}

// A byte count that the 32-bit count of the array can hold; anything larger
// fails like any allocation that cannot be served.
Zov_UInt CheckedCount(uint64_t ullCount) {
  if (ullCount > 0xFFFFFFFFull) throw std::bad_alloc();
  return static_cast<Zov_UInt>(ullCount);
}

bool IsHighSurrogate(unsigned short wc) { return wc >= 0xD800 && wc <= 0xDBFF; }
bool IsLowSurrogate(unsigned short wc) { return wc >= 0xDC00 && wc <= 0xDFFF; }

// A UTF-16 code unit from memory of any alignment.
unsigned short ReadUnit(const char* pcSource) {
  unsigned short wc;
  std::memcpy(&wc, pcSource, sizeof(wc));
  return wc;
}

}  // namespace

// --- construction, assignment, destruction ---------------------------------

Zov_String::Zov_String(const char* pcString, Zov_UInt uiLength, eStringFormat_t eFormat) {
  ConstructFromString(pcString, uiLength, eFormat);
}

Zov_String::Zov_String(const unsigned short* pwcString, Zov_UInt uiLength) {
  ConstructFromString(reinterpret_cast<const char*>(pwcString), uiLength, eUTF16);
}

Zov_String::Zov_String(const int& iNumber) { FromInt(iNumber); }

Zov_String::Zov_String(const unsigned int& uiNumber) { FromUInt(uiNumber); }

Zov_String::Zov_String(const float& vValue, const unsigned char& ubDecimals) {
  const unsigned int uiDecimals = ubDecimals;
  FromFloat(vValue, uiDecimals);
}

Zov_String::Zov_String(const float& vValue, int iDecimals) {
  const unsigned int uiDecimals = (iDecimals > 0) ? static_cast<unsigned int>(iDecimals) : 0;
  FromFloat(vValue, uiDecimals);
}

Zov_String::Zov_String(const void* pvPointer) { FromPointer(pvPointer); }

Zov_String::Zov_String(char c, int iSize) {
  const Zov_UInt uiUnits = (iSize > 0) ? static_cast<Zov_UInt>(iSize) : 0;
  m_acData.SetQuantity(CheckedCount(2ull * uiUnits + 2), false);
  unsigned short* pwcDest = reinterpret_cast<unsigned short*>(m_acData.GetArray());
  const unsigned short wc = static_cast<unsigned char>(c);
  for (Zov_UInt i = 0; i < uiUnits; ++i) pwcDest[i] = wc;
  pwcDest[uiUnits] = 0;
}

Zov_String::Zov_String(const Zov_String& rkString) { *this = rkString; }

Zov_String::Zov_String(Zov_String&& rkString) noexcept
    : m_acData(std::move(rkString.m_acData)), m_uiSpare(rkString.m_uiSpare) {
  rkString.m_uiSpare = 0;
}

Zov_String::~Zov_String() {}

Zov_String& Zov_String::operator=(const Zov_String& rkString) {
  if (this == &rkString) return *this;
  if (!rkString.HasStorage()) {
    Empty();
    return *this;
  }
  const Zov_UInt uiCount = rkString.m_acData.GetQuantity();
  m_uiSpare = 0;
  m_acData.SetQuantity(uiCount, false);
  std::memcpy(m_acData.GetArray(), rkString.m_acData.GetArray(), uiCount);
  return *this;
}

Zov_String& Zov_String::operator=(Zov_String&& rkString) noexcept {
  if (this == &rkString) return *this;
  m_acData = std::move(rkString.m_acData);
  m_uiSpare = rkString.m_uiSpare;
  rkString.m_uiSpare = 0;
  return *this;
}

void Zov_String::Empty() {
  m_uiSpare = 0;
  m_acData.SetQuantity(0, false);
}

void Zov_String::AssignBuffer(char* pcString, Zov_UInt uiByteSize, bool bCopy) {
  char* pcCurrent = m_acData.GetArray();
  m_uiSpare = 0;  // every branch below leaves an exact array
  if (pcString != pcCurrent && !bCopy) {
    if (pcString) {
      m_acData.Adopt(pcString, uiByteSize);
    } else {
      m_acData.SetQuantity(0, false);
      m_acData.SetQuantity(uiByteSize, false);
    }
    return;
  }
  if (pcString == pcCurrent || pcString == nullptr) {
    m_acData.SetQuantity(uiByteSize, true);
    return;
  }
  // Copy before the old array is freed: pcString may point into it.
  char* pcNew = uiByteSize ? new char[uiByteSize] : nullptr;
  if (pcNew) std::memcpy(pcNew, pcString, uiByteSize);
  m_acData.Adopt(pcNew, uiByteSize);
}

// --- filling ------------------------------------------------------------------

Zov_UInt Zov_String::FromASCII(const char* pcSource) {
  if (!pcSource) {
    Empty();
    return 0;
  }
  const Zov_UInt uiSize = ASCIIToUTF16(pcSource, nullptr);
  m_uiSpare = 0;
  m_acData.SetQuantity(CheckedCount(uiSize + 2ull), false);
  return ASCIIToUTF16(pcSource, reinterpret_cast<unsigned short*>(m_acData.GetArray()));
}

Zov_UInt Zov_String::FromUTF8(const unsigned char* pcSource) {
  if (!pcSource) {
    Empty();
    return 0;
  }
  const Zov_UInt uiSize = UTF8ToUTF16(pcSource, nullptr);
  m_uiSpare = 0;
  m_acData.SetQuantity(CheckedCount(uiSize + 2ull), false);
  return UTF8ToUTF16(pcSource, reinterpret_cast<unsigned short*>(m_acData.GetArray()));
}

Zov_UInt Zov_String::FromUTF16(const unsigned short* pcSource) {
  if (!pcSource) {
    Empty();
    return 0;
  }
  const Zov_UInt uiSize = UTF16ToUTF16(pcSource, nullptr);
  m_uiSpare = 0;
  m_acData.SetQuantity(CheckedCount(uiSize + 2ull), false);
  return UTF16ToUTF16(pcSource, reinterpret_cast<unsigned short*>(m_acData.GetArray()));
}

Zov_UInt Zov_String::FromInt(const int& iNumber) {
  char acBuffer[50];
  acBuffer[0] = 0;
  Zov_snprintf(acBuffer, sizeof(acBuffer), "%d", iNumber);
  return FromASCII(acBuffer);
}

Zov_UInt Zov_String::FromUInt(const unsigned int& uiNumber) {
  char acBuffer[50];
  acBuffer[0] = 0;
  Zov_snprintf(acBuffer, sizeof(acBuffer), "%u", uiNumber);
  return FromASCII(acBuffer);
}

Zov_UInt Zov_String::FromFloat(const float& fNumber, const unsigned int& uiNumberOfDecimals) {
  const double dNumber = fNumber;
  if (dNumber > 3.402e38 || dNumber < -3.402e38) {
    return FromASCII("Number not within boundary ]-3.402E38,3.402E38[");
  }
  const int iPrecision = (uiNumberOfDecimals < 6) ? static_cast<int>(uiNumberOfDecimals) : 6;
  // The longest text, -3.402E38 with 6 decimals, needs 48 bytes.
  char acBuffer[50];
  acBuffer[0] = 0;
  Zov_snprintf(acBuffer, sizeof(acBuffer), "%.*f", iPrecision, dNumber);
  return FromASCII(acBuffer);
}

Zov_UInt Zov_String::FromPointer(const void* pvPointer) {
  // "0x", two hex digits per byte of the widest pointer, terminator.
  char acBuffer[2 * sizeof(void*) + 8];
  acBuffer[0] = 0;
  Zov_snprintf(acBuffer, sizeof(acBuffer), "%p", pvPointer);
  return FromASCII(acBuffer);
}

void Zov_String::ConstructFromString(const char* pcString, Zov_UInt uiLength, eStringFormat_t eFormat) {
  if (!pcString) {
    Empty();
    return;
  }
  if (eFormat != eUTF8 && eFormat != eUTF16) eFormat = eASCII;

  Zov_UInt uiBytes = 0;
  if (uiLength > 0) {
    uiBytes = CharacterIndexToByteIndex(pcString, uiLength, eFormat);
  } else if (eFormat == eUTF16 && (reinterpret_cast<uintptr_t>(pcString) & 1u) != 0) {
    // A UTF-16 text at an odd address (e.g. inside a byte stream) is copied
    // to aligned memory before its code units are read.
    while (ReadUnit(pcString + uiBytes) != 0) uiBytes += 2;
  }

  if (uiBytes != 0) {
    char* pcTemp = new char[CheckedCount(uiBytes + 2ull)];
    std::memcpy(pcTemp, pcString, uiBytes);
    pcTemp[uiBytes] = 0;
    pcTemp[uiBytes + 1] = 0;
    switch (eFormat) {
      case eUTF8: FromUTF8(reinterpret_cast<const unsigned char*>(pcTemp)); break;
      case eUTF16: FromUTF16(reinterpret_cast<const unsigned short*>(pcTemp)); break;
      default: FromASCII(pcTemp); break;
    }
    delete[] pcTemp;
    return;
  }

  if (eFormat == eUTF16 && (reinterpret_cast<uintptr_t>(pcString) & 1u) != 0) {
    FromASCII("");  // an odd-address UTF-16 text that is empty
    return;
  }
  switch (eFormat) {
    case eUTF8: FromUTF8(reinterpret_cast<const unsigned char*>(pcString)); break;
    case eUTF16: FromUTF16(reinterpret_cast<const unsigned short*>(pcString)); break;
    default: FromASCII(pcString); break;
  }
}

// --- measuring and access -----------------------------------------------------

Zov_UInt Zov_String::GetLength() const {
  const Zov_UInt uiCount = m_acData.GetQuantity();
  return (uiCount < 2) ? 0 : (uiCount - 2) / 2;
}

Zov_UInt Zov_String::GetSize() const {
  const Zov_UInt uiCount = m_acData.GetQuantity();
  return (uiCount < 2) ? 0 : uiCount - 2;
}

bool Zov_String::IsEmpty() const { return m_acData.GetQuantity() < 3; }

Zov_UInt Zov_String::GetLengthUTF16(const unsigned short* pcSourceParam) const {
  if (!pcSourceParam) return GetLength();
  Zov_UInt uiLength = 0;
  while (pcSourceParam[uiLength] != 0) ++uiLength;
  return uiLength;
}

Zov_UInt Zov_String::GetSizeUTF16(const unsigned short* pcSourceParam) const {
  if (!pcSourceParam) return GetSize();
  return 2 * GetLengthUTF16(pcSourceParam);
}

Zov_UInt Zov_String::GetLengthUTF8(const unsigned char* pcSourceParam) const {
  const unsigned char* pubSource = pcSourceParam;
  if (!pubSource) {
    if (!HasStorage()) return 0;
    pubSource = reinterpret_cast<const unsigned char*>(m_acData.GetArray());
  }
  Zov_UInt uiCharacters = 0;
  while (*pubSource != 0) {
    Zov_UInt uiUsed = 0;
    if (DecodeUTF8(pubSource, uiUsed) == UTF8_INVALID_LEAD) return 0;
    pubSource += uiUsed;
    ++uiCharacters;
  }
  return uiCharacters;
}

Zov_UInt Zov_String::GetCharacterSize(const char* pcSourceParam, eStringFormat_t eFormat) {
  if (!pcSourceParam) return 0;
  if (eFormat == eUTF16) return 2;
  if (eFormat == eUTF8) return LeadSize(static_cast<unsigned char>(*pcSourceParam));
  return 1;
}

unsigned long Zov_String::GetCharacterUTF32(const char* pcSourceParam, eStringFormat_t eFormat) {
  if (!pcSourceParam) return 0;
  if (eFormat == eUTF16) return ReadUnit(pcSourceParam);
  if (eFormat != eUTF8) return static_cast<unsigned char>(*pcSourceParam);
  const unsigned char* pubSource = reinterpret_cast<const unsigned char*>(pcSourceParam);
  if (*pubSource == 0) return 0;
  Zov_UInt uiUsed = 0;
  const long lValue = DecodeUTF8(pubSource, uiUsed);
  if (lValue < 0 || uiUsed > 3) return 0;
  return static_cast<unsigned long>(lValue);
}

Zov_UInt Zov_String::CharacterIndexToByteIndex(const char* pcSource, Zov_UInt uiCharacterIndex,
                                               eStringFormat_t eFormat) const {
  if (!pcSource) return 0;
  // Every form stops early at the terminator, so a count larger than the
  // text never makes a caller copy bytes beyond it.
  Zov_UInt uiBytes = 0;
  if (eFormat == eUTF16) {
    for (Zov_UInt i = 0; i < uiCharacterIndex && ReadUnit(pcSource + uiBytes) != 0; ++i) uiBytes += 2;
    return uiBytes;
  }
  if (eFormat != eUTF8) {
    while (uiBytes < uiCharacterIndex && pcSource[uiBytes] != 0) ++uiBytes;
    return uiBytes;
  }
  const unsigned char* pubSource = reinterpret_cast<const unsigned char*>(pcSource);
  for (Zov_UInt i = 0; i < uiCharacterIndex && pubSource[uiBytes] != 0; ++i) {
    Zov_UInt uiUsed = 0;
    if (DecodeUTF8(pubSource + uiBytes, uiUsed) == UTF8_INVALID_LEAD) return 0;
    uiBytes += uiUsed;
  }
  return uiBytes;
}

const unsigned short* Zov_String::Units() const {
  if (!HasStorage()) return s_awcEmptyUTF16;
  return reinterpret_cast<const unsigned short*>(m_acData.GetArray());
}

const unsigned short* Zov_String::GetInternalUTF16() const { return Units(); }

const unsigned char* Zov_String::GetInternalUTF8() const { return s_aubEmptyUTF8; }

const char* Zov_String::GetInternalASCII() const { return reinterpret_cast<const char*>(s_aubEmptyUTF8); }

Zov_String Zov_String::GetCharacterAt(Zov_UInt uiIndex) const {
  Zov_String kResult("");
  if (IsEmpty() || uiIndex >= GetLength()) return kResult;
  kResult.m_acData.SetQuantity(4, false);
  unsigned short* pwcDest = reinterpret_cast<unsigned short*>(kResult.m_acData.GetArray());
  pwcDest[0] = Units()[uiIndex];
  pwcDest[1] = 0;
  return kResult;
}

// --- converting out -----------------------------------------------------------

Zov_UInt Zov_String::ToUTF8(unsigned char* pcDest) const { return UTF16ToUTF8(Units(), pcDest); }

unsigned char* Zov_String::ToUTF8_Alloc() const {
  const Zov_UInt uiSize = ToUTF8(nullptr);
  unsigned char* pubResult = new unsigned char[uiSize + 1];
  ToUTF8(pubResult);
  return pubResult;
}

Zov_UInt Zov_String::ToUTF16(unsigned short* pcDest) const {
  const Zov_UInt uiSize = GetSize();
  if (pcDest) {
    if (HasStorage()) {
      std::memcpy(pcDest, m_acData.GetArray(), uiSize + 2);
    } else {
      pcDest[0] = 0;
    }
  }
  return uiSize;
}

unsigned short* Zov_String::ToUTF16_Alloc() const {
  unsigned short* pwcResult = new unsigned short[GetLength() + 1];
  ToUTF16(pwcResult);
  return pwcResult;
}

Zov_UInt Zov_String::ToASCII(char* pcDest) const { return UTF16ToASCII(Units(), pcDest); }

char* Zov_String::ToASCII_Alloc() const {
  const Zov_UInt uiSize = ToASCII(nullptr);
  char* pcResult = new char[uiSize + 1];
  ToASCII(pcResult);
  return pcResult;
}

Zov_UInt Zov_String::UTF16ToUTF8(const unsigned short* pcSource, unsigned char* pcDest) const {
  if (!pcSource) {
    if (pcDest) pcDest[0] = 0;
    return 0;
  }
  Zov_UInt uiBytes = 0;
  for (Zov_UInt i = 0; pcSource[i] != 0; ++i) {
    const unsigned short wc = pcSource[i];
    if (wc < 0x80) {
      if (pcDest) pcDest[uiBytes] = static_cast<unsigned char>(wc);
      uiBytes += 1;
    } else if (wc < 0x800) {
      if (pcDest) {
        pcDest[uiBytes] = static_cast<unsigned char>(0xC0 | (wc >> 6));
        pcDest[uiBytes + 1] = static_cast<unsigned char>(0x80 | (wc & 0x3F));
      }
      uiBytes += 2;
    } else if (IsHighSurrogate(wc) && IsLowSurrogate(pcSource[i + 1])) {
      // A pair is one character beyond U+FFFF: four bytes.
      const unsigned long ulValue =
          0x10000ul + ((static_cast<unsigned long>(wc) - 0xD800) << 10) + (pcSource[i + 1] - 0xDC00u);
      if (pcDest) {
        pcDest[uiBytes] = static_cast<unsigned char>(0xF0 | (ulValue >> 18));
        pcDest[uiBytes + 1] = static_cast<unsigned char>(0x80 | ((ulValue >> 12) & 0x3F));
        pcDest[uiBytes + 2] = static_cast<unsigned char>(0x80 | ((ulValue >> 6) & 0x3F));
        pcDest[uiBytes + 3] = static_cast<unsigned char>(0x80 | (ulValue & 0x3F));
      }
      uiBytes += 4;
      ++i;
    } else if (IsHighSurrogate(wc) || IsLowSurrogate(wc)) {
      // A lone surrogate has no UTF-8 form.
      if (pcDest) std::fputs("Surrogate detected and skipped!\n", stdout);
    } else {
      if (pcDest) {
        pcDest[uiBytes] = static_cast<unsigned char>(0xE0 | (wc >> 12));
        pcDest[uiBytes + 1] = static_cast<unsigned char>(0x80 | ((wc >> 6) & 0x3F));
        pcDest[uiBytes + 2] = static_cast<unsigned char>(0x80 | (wc & 0x3F));
      }
      uiBytes += 3;
    }
  }
  if (pcDest) pcDest[uiBytes] = 0;
  return uiBytes;
}

Zov_UInt Zov_String::UTF8ToUTF16(const unsigned char* pcSource, unsigned short* pcDest) const {
  if (!pcSource) {
    if (pcDest) pcDest[0] = 0;
    return 0;
  }
  // Validate before writing: an invalid lead byte late in the text makes the
  // whole result empty, and the destination was sized for that.
  bool bValid = true;
  const Zov_UInt uiUnits = DecodeUTF8Text(pcSource, nullptr, bValid);
  if (!bValid) {
    if (pcDest) pcDest[0] = 0;
    return 0;
  }
  if (pcDest) {
    DecodeUTF8Text(pcSource, pcDest, bValid);
    pcDest[uiUnits] = 0;
  }
  return 2 * uiUnits;
}

Zov_UInt Zov_String::ASCIIToUTF16(const char* pcSource, unsigned short* pcDest) const {
  if (!pcSource) {
    if (pcDest) pcDest[0] = 0;
    return 0;
  }
  Zov_UInt uiUnits = 0;
  for (; pcSource[uiUnits] != 0; ++uiUnits) {
    if (pcDest) pcDest[uiUnits] = static_cast<unsigned char>(pcSource[uiUnits]);
  }
  if (pcDest) pcDest[uiUnits] = 0;
  return 2 * uiUnits;
}

Zov_UInt Zov_String::UTF16ToUTF16(const unsigned short* pcSource, unsigned short* pcDest) const {
  if (!pcSource) {
    if (pcDest) pcDest[0] = 0;
    return 0;
  }
  Zov_UInt uiUnits = 0;
  for (; pcSource[uiUnits] != 0; ++uiUnits) {
    if (pcDest) pcDest[uiUnits] = pcSource[uiUnits];
  }
  if (pcDest) pcDest[uiUnits] = 0;
  return 2 * uiUnits;
}

Zov_UInt Zov_String::UTF16ToASCII(const unsigned short* pcSource, char* pcDest) const {
  if (!pcSource) {
    if (pcDest) pcDest[0] = 0;
    return 0;
  }
  Zov_UInt uiBytes = 0;
  for (Zov_UInt i = 0; pcSource[i] != 0; ++i) {
    if (pcSource[i] >= 256) continue;
    if (pcDest) pcDest[uiBytes] = static_cast<char>(pcSource[i]);
    ++uiBytes;
  }
  if (pcDest) pcDest[uiBytes] = 0;
  return uiBytes;
}

// --- comparing ------------------------------------------------------------------

bool Zov_String::operator==(const Zov_String& rkString) const {
  if (GetSize() != rkString.GetSize()) return false;
  if (!HasStorage() || !rkString.HasStorage()) return true;
  return std::memcmp(m_acData.GetArray(), rkString.m_acData.GetArray(), GetSize()) == 0;
}

bool Zov_String::operator!=(const Zov_String& rkString) const { return !(*this == rkString); }

bool Zov_String::operator>(const Zov_String& rkString) const {
  if (!HasStorage()) return false;
  if (!rkString.HasStorage()) return GetSize() != 0;
  const Zov_UInt uiSize = GetSize();
  const Zov_UInt uiOther = rkString.GetSize();
  const int iCompare =
      std::memcmp(m_acData.GetArray(), rkString.m_acData.GetArray(), (uiSize < uiOther) ? uiSize : uiOther);
  if (iCompare == 0) return uiSize > uiOther;
  return iCompare > 0;
}

bool Zov_String::operator<(const Zov_String& rkString) const {
  if (HasStorage() && rkString.HasStorage()) {
    const Zov_UInt uiSize = GetSize();
    const Zov_UInt uiOther = rkString.GetSize();
    const int iCompare =
        std::memcmp(m_acData.GetArray(), rkString.m_acData.GetArray(), (uiSize < uiOther) ? uiSize : uiOther);
    if (iCompare == 0) return uiSize < uiOther;
    return iCompare < 0;
  }
  if (!rkString.HasStorage()) return false;
  return rkString.GetSize() != 0;
}

// --- searching, cutting, joining ----------------------------------------------

Zov_UInt Zov_String::Find(const Zov_String& kToFind, const Zov_UInt& uiOffset, bool bBackwards) const {
  const Zov_UInt uiLength = GetLength();
  const Zov_UInt uiFindLength = kToFind.GetLength();
  if (IsEmpty() || kToFind.IsEmpty() || uiLength < uiFindLength || uiOffset >= uiLength) return npos;

  const unsigned short* pwcText = Units();
  const unsigned short* pwcFind = kToFind.Units();
  const Zov_UInt uiBytes = kToFind.GetSize();
  // Only candidates that leave room for the whole of kToFind can match.
  const Zov_UInt uiLast = uiLength - uiFindLength;
  if (bBackwards) {
    for (Zov_UInt uiPos = (uiOffset < uiLast) ? uiOffset : uiLast;; --uiPos) {
      if (std::memcmp(pwcText + uiPos, pwcFind, uiBytes) == 0) return uiPos;
      if (uiPos == 0) break;
    }
  } else {
    for (Zov_UInt uiPos = uiOffset; uiPos <= uiLast; ++uiPos) {
      if (std::memcmp(pwcText + uiPos, pwcFind, uiBytes) == 0) return uiPos;
    }
  }
  return npos;
}

Zov_String Zov_String::SubString(Zov_UInt uiStartPos, Zov_UInt uiChars, unsigned long utf32UntilChar) const {
  const Zov_UInt uiLength = GetLength();
  if (IsEmpty() || uiStartPos >= uiLength) return Zov_String("");
  // 64-bit sum: a huge count (npos) must not wrap around.
  if (uiChars == 0 || static_cast<uint64_t>(uiStartPos) + uiChars >= uiLength) uiChars = uiLength - uiStartPos;

  const unsigned short* pwcStart = Units() + uiStartPos;
  Zov_UInt uiTaken = 0;
  while (uiTaken < uiChars && pwcStart[uiTaken] != utf32UntilChar) ++uiTaken;
  if (uiTaken == 0) return Zov_String("");

  Zov_String kResult;
  kResult.m_acData.SetQuantity(2 * uiTaken + 2, false);
  std::memcpy(kResult.m_acData.GetArray(), pwcStart, 2 * uiTaken);
  reinterpret_cast<unsigned short*>(kResult.m_acData.GetArray())[uiTaken] = 0;
  return kResult;
}

Zov_UInt Zov_String::CutString(Zov_UInt uiLength, Zov_String* pResultStr, Zov_String* pRestStr,
                               unsigned long utf32UntilChar) const {
  if (!HasStorage()) return 0;
  const Zov_UInt uiTextLength = GetLength();
  // A text's units are counted in bytes below; no string that fits in
  // memory comes near this, and the bound keeps those byte counts exact.
  if (uiTextLength > 0x3FFFFFFFu) return 0;
  const unsigned short* pwcText = Units();

  Zov_UInt uiCut = 0;
  if (uiLength != 0) {
    uiCut = (uiLength < uiTextLength) ? uiLength : uiTextLength;
    if (utf32UntilChar != 0) {
      Zov_UInt uiPos = uiCut;
      while (uiPos > 0 && pwcText[uiPos - 1] != utf32UntilChar) --uiPos;
      uiCut = uiPos;
    }
  }

  // Both parts are built from the text as it is now, before either target
  // (which may be this string) is changed.
  Zov_String kHead;
  Zov_String kRest;
  if (pResultStr) {
    kHead.m_acData.SetQuantity(2 * uiCut + 2, false);
    std::memcpy(kHead.m_acData.GetArray(), pwcText, 2 * uiCut);
    reinterpret_cast<unsigned short*>(kHead.m_acData.GetArray())[uiCut] = 0;
  }
  if (pRestStr) {
    const Zov_UInt uiRest = uiCut < uiTextLength ? uiTextLength - uiCut : 0u;
    kRest.m_acData.SetQuantity(2 * uiRest + 2, false);
    std::memcpy(kRest.m_acData.GetArray(), pwcText + uiCut, 2 * uiRest);
    reinterpret_cast<unsigned short*>(kRest.m_acData.GetArray())[uiRest] = 0;
  }
  if (pResultStr) *pResultStr = std::move(kHead);
  if (pRestStr) *pRestStr = std::move(kRest);
  return 2 * uiCut;
}

Zov_String& Zov_String::operator+=(const Zov_String& rkString) {
  if (!rkString.HasStorage()) return *this;
  if (!HasStorage()) return *this = rkString;
  const Zov_UInt uiSize = GetSize();
  const Zov_UInt uiOther = rkString.GetSize();
  const Zov_UInt uiCount = CheckedCount(static_cast<uint64_t>(uiSize) + uiOther + 2);
  // The count stays exact (2 x units + 2); only the block behind it grows
  // geometrically, so that building a long text by appending costs linear
  // time instead of one full copy per append.
  const Zov_UInt uiAllocated = m_acData.GetQuantity() + m_uiSpare;
  char* pcData = m_acData.GetArray();
  if (uiCount <= uiAllocated) {
    // In place; memmove, because rkString may be this string.
    std::memmove(pcData + uiSize, rkString.m_acData.GetArray(), uiOther + 2);
    m_acData.Adopt(pcData, uiCount);  // the same block: only the count changes
    m_uiSpare = uiAllocated - uiCount;
    return *this;
  }
  const uint64_t ullGrown = static_cast<uint64_t>(uiCount) + uiCount / 2;
  const Zov_UInt uiBlock = ullGrown > 0xFFFFFFFFull ? uiCount : static_cast<Zov_UInt>(ullGrown);
  // The new block is filled before the old one is freed, so appending a
  // string to itself reads valid bytes.
  char* pcNew = new char[uiBlock];
  std::memcpy(pcNew, pcData, uiSize);
  std::memcpy(pcNew + uiSize, rkString.m_acData.GetArray(), uiOther + 2);
  m_acData.Adopt(pcNew, uiCount);
  m_uiSpare = uiBlock - uiCount;
  return *this;
}

Zov_String& Zov_String::operator+=(const char* pcString) {
  if (!pcString) return *this;
  return *this += Zov_String(pcString);
}

Zov_String Zov_String::operator+(const Zov_String& rkString) const {
  if (!HasStorage() || !rkString.HasStorage()) return HasStorage() ? *this : rkString;
  // Exact size: a new string has no appends behind it yet.
  const Zov_UInt uiSize = GetSize();
  const Zov_UInt uiOther = rkString.GetSize();
  const Zov_UInt uiCount = CheckedCount(static_cast<uint64_t>(uiSize) + uiOther + 2);
  char* pcNew = new char[uiCount];
  std::memcpy(pcNew, m_acData.GetArray(), uiSize);
  std::memcpy(pcNew + uiSize, rkString.m_acData.GetArray(), uiOther + 2);
  Zov_String kResult;
  kResult.m_acData.Adopt(pcNew, uiCount);
  return kResult;
}

Zov_String Zov_String::operator+(const char* pcString) const { return *this + Zov_String(pcString); }

Zov_String operator+(const char* pcString, const Zov_String& rkString) { return Zov_String(pcString) + rkString; }

// --- number parsing -------------------------------------------------------------

bool Zov_String::ToInt(int& iRetVal) const {
  iRetVal = 0;
  if (!HasStorage()) return false;
  const unsigned short* pwc = Units();
  while (*pwc == ' ' || *pwc == '\t') ++pwc;
  bool bNegative = false;
  if (*pwc == '-') {
    bNegative = true;
    ++pwc;
  } else if (*pwc == '+') {
    ++pwc;
  }
  // The magnitude is gathered in 64 bits and checked against the range of
  // the sign before it is stored, so no step can overflow.
  const int64_t llLimit = bNegative ? 2147483648LL : 2147483647LL;
  int64_t llMagnitude = 0;
  for (; *pwc >= '0' && *pwc <= '9'; ++pwc) {
    llMagnitude = llMagnitude * 10 + (*pwc - '0');
    if (llMagnitude > llLimit) return false;  // iRetVal keeps the last value reached
    iRetVal = static_cast<int>(bNegative ? -llMagnitude : llMagnitude);
  }
  return *pwc == 0;
}

bool Zov_String::ToFloat(float& fRetVal) const {
  fRetVal = 0.0f;
  if (!HasStorage()) return false;
  const unsigned short* pwc = Units();
  while (*pwc == ' ' || *pwc == '\t') ++pwc;
  float fSign = 1.0f;
  if (*pwc == '-') {
    fSign = -1.0f;
    ++pwc;
  } else if (*pwc == '+') {
    ++pwc;
  }
  float fValue = 0.0f;
  for (; *pwc >= '0' && *pwc <= '9'; ++pwc) {
    const float fNext = fValue * 10.0f + static_cast<float>(*pwc - '0');
    if (std::isinf(fNext)) {
      // Too large for a float: refused, not reported as infinity.
      fRetVal = fValue;
      return false;
    }
    fValue = fNext;
  }
  if (*pwc == '.' || *pwc == ',') {
    ++pwc;
    float fFactor = 0.1f;
    for (; *pwc >= '0' && *pwc <= '9'; ++pwc) {
      fValue += static_cast<float>(*pwc - '0') * fFactor;
      fFactor *= 0.1f;
    }
  }
  if (*pwc != 0) {
    fRetVal = fValue;
    return false;
  }
  fRetVal = fSign * fValue;
  return true;
}
