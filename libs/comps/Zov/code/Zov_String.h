// The system's only string type: a NUL-terminated sequence of UTF-16 code
// units in native byte order, built from and converted to 8-bit, UTF-8 and
// UTF-16 text.
//
// The byte count is exact: 2 x (code units) + 2, the last two bytes holding
// the 0 code unit. Appending (operator+=) may leave spare room behind it in
// the allocated block; every other change allocates exactly. A string may also have no storage at all
// (count 0, null array) - the default state and the state after Empty().
// Lengths and indices count UTF-16 code units; a surrogate pair counts two.
#ifndef ZOV_STRING_H
#define ZOV_STRING_H

#include "Zov_TArray.h"
#include "Zov_Types.h"

#ifndef ZOV_STRING_FORMAT_UTF16
#define ZOV_STRING_FORMAT_UTF16
#endif

class Zov_String {
 public:
  // Encoding of text handed in or out. Any value other than eUTF8 and eUTF16
  // is treated as eASCII (one byte per character).
  enum eStringFormat_t {
    eASCII = 0,
    eUTF8 = 1,
    eUTF16 = 2,
    eUNICODE = eUTF16
  };

  // Result of a search that finds nothing.
  static constexpr Zov_UInt npos = 0xFFFFFFFFu;

  // A constant empty text (count 2); empty results are copies of it.
  static const Zov_String ms_ckEmptyString;

  // --- construction, assignment, destruction -------------------------------

  // uiLength counts characters of the source (0: the whole text).
  Zov_String(const char* pcString = nullptr, Zov_UInt uiLength = 0, eStringFormat_t eFormat = eASCII);
  // From a 0-terminated UTF-16 text; uiLength counts code units (0: all).
  Zov_String(const unsigned short* pwcString, Zov_UInt uiLength = 0);
  Zov_String(const int& iNumber);
  Zov_String(const unsigned int& uiNumber);
  // The number with min(ubDecimals, 6) decimals.
  Zov_String(const float& vValue, const unsigned char& ubDecimals);
  // The same with a plain int count, so that Zov_String(fValue, 6) is not
  // ambiguous with the repeated-character form below. Negative counts give 0.
  Zov_String(const float& vValue, int iDecimals);
  Zov_String(const void* pvPointer);
  // iSize code units equal to the byte value of c, then the terminator.
  Zov_String(char c, int iSize);
  Zov_String(const Zov_String& rkString);
  Zov_String(Zov_String&& rkString) noexcept;
  ~Zov_String();

  Zov_String& operator=(const Zov_String& rkString);
  Zov_String& operator=(Zov_String&& rkString) noexcept;

  // Frees the storage (no storage afterwards).
  void Empty();

  // Without bCopy and with a buffer other than the current one, the string
  // takes the buffer over (it must come from array-new). Otherwise the count
  // becomes uiByteSize and the bytes are copied from pcString (kept when
  // pcString is the current array).
  void AssignBuffer(char* pcString, Zov_UInt uiByteSize, bool bCopy);

  // --- filling from external text; each returns the stored byte size -------
  // --- without the terminator ----------------------------------------------
  Zov_UInt FromASCII(const char* pcSource);
  // UTF-8 decoding: characters beyond U+FFFF become surrogate pairs. A byte
  // that cannot begin a character (0x80-0xBF, 0xFE, 0xFF) at a character
  // start makes the whole result an empty text. A sequence broken by a byte
  // that is not a continuation byte (the terminator included), an overlong
  // form, an encoded surrogate or a value beyond U+10FFFF gives one U+FFFD;
  // decoding resumes at the byte that broke the sequence. 5- and 6-byte
  // forms are left out. Nothing past the terminator is ever read.
  Zov_UInt FromUTF8(const unsigned char* pcSource);
  Zov_UInt FromUTF16(const unsigned short* pcSource);
  Zov_UInt FromInt(const int& iNumber);
  Zov_UInt FromUInt(const unsigned int& uiNumber);
  Zov_UInt FromFloat(const float& fNumber, const unsigned int& uiNumberOfDecimals);
  Zov_UInt FromPointer(const void* pvPointer);
  void ConstructFromString(const char* pcString, Zov_UInt uiLength, eStringFormat_t eFormat);

  // --- measuring and access ------------------------------------------------
  eStringFormat_t GetFormat() const { return eUTF16; }
  Zov_UInt GetLength() const;  // code units without the terminator
  Zov_UInt GetSize() const;    // bytes without the terminator
  bool IsEmpty() const;

  Zov_UInt GetLengthUTF16(const unsigned short* pcSourceParam = nullptr) const;
  Zov_UInt GetSizeUTF16(const unsigned short* pcSourceParam = nullptr) const;
  // Characters of a UTF-8 text (null: this string's stored bytes); 0 as soon
  // as a byte that cannot begin a sequence stands at a character start.
  Zov_UInt GetLengthUTF8(const unsigned char* pcSourceParam = nullptr) const;

  // Bytes announced by the character starting at pcSourceParam (0: invalid).
  static Zov_UInt GetCharacterSize(const char* pcSourceParam, eStringFormat_t eFormat);
  // Value of the character starting at pcSourceParam. For UTF-8 only 1- to
  // 3-byte sequences are decoded; anything else gives 0.
  static unsigned long GetCharacterUTF32(const char* pcSourceParam, eStringFormat_t eFormat);
  // Byte offset of character uiCharacterIndex of a text in format eFormat.
  Zov_UInt CharacterIndexToByteIndex(const char* pcSource, Zov_UInt uiCharacterIndex,
                                     eStringFormat_t eFormat) const;

  // Never null: a string without storage yields a static empty text.
  const unsigned short* GetInternalUTF16() const;
  // Only meaningful for builds with an 8-bit or UTF-8 internal format; with
  // UTF-16 storage they give a static empty text.
  const unsigned char* GetInternalUTF8() const;
  const char* GetInternalASCII() const;

  Zov_String GetCharacterAt(Zov_UInt uiIndex) const;

  // --- converting out (the _Alloc forms use array-new; free with delete[]) --
  // Each returns the output byte count without the terminator and only
  // measures when pcDest is null.
  Zov_UInt ToUTF8(unsigned char* pcDest) const;
  unsigned char* ToUTF8_Alloc() const;
  Zov_UInt ToUTF16(unsigned short* pcDest) const;
  unsigned short* ToUTF16_Alloc() const;
  Zov_UInt ToASCII(char* pcDest) const;
  char* ToASCII_Alloc() const;

  Zov_UInt UTF16ToUTF8(const unsigned short* pcSource, unsigned char* pcDest) const;
  Zov_UInt UTF8ToUTF16(const unsigned char* pcSource, unsigned short* pcDest) const;
  Zov_UInt ASCIIToUTF16(const char* pcSource, unsigned short* pcDest) const;
  Zov_UInt UTF16ToUTF16(const unsigned short* pcSource, unsigned short* pcDest) const;
  Zov_UInt UTF16ToASCII(const unsigned short* pcSource, char* pcDest) const;

  // --- comparing (stored bytes in memory order), searching, cutting, joining
  bool operator==(const Zov_String& rkString) const;
  bool operator!=(const Zov_String& rkString) const;
  bool operator>(const Zov_String& rkString) const;
  bool operator<(const Zov_String& rkString) const;

  // Character index of kToFind at or from uiOffset, or npos.
  Zov_UInt Find(const Zov_String& kToFind, const Zov_UInt& uiOffset = 0, bool bBackwards = false) const;
  // Up to uiChars characters (0: to the end) from uiStartPos, stopping before
  // the first utf32UntilChar.
  Zov_String SubString(Zov_UInt uiStartPos, Zov_UInt uiChars = 0, unsigned long utf32UntilChar = 0) const;
  // Splits at min(uiLength, length), moved back to just behind the last
  // utf32UntilChar before it when that is not 0. Either target may be null
  // or this string. Returns the head's byte size.
  Zov_UInt CutString(Zov_UInt uiLength, Zov_String* pResultStr, Zov_String* pRestStr,
                     unsigned long utf32UntilChar = 0) const;

  Zov_String& operator+=(const Zov_String& rkString);
  Zov_String& operator+=(const char* pcString);
  Zov_String operator+(const Zov_String& rkString) const;
  Zov_String operator+(const char* pcString) const;

  // Decimal parsing: the whole text (after leading blanks and tabs and an
  // optional sign) must be the number. Values the type cannot hold fail.
  bool ToInt(int& iRetVal) const;
  bool ToFloat(float& fRetVal) const;

 private:
  bool HasStorage() const { return m_acData.GetQuantity() != 0 && m_acData.GetArray() != nullptr; }
  const unsigned short* Units() const;

  Zov_TArray<char> m_acData;
  // Bytes allocated behind the count. Only operator+= leaves any (it grows
  // the block geometrically); every other change allocates exactly and sets
  // it back to 0.
  Zov_UInt m_uiSpare = 0;
};

Zov_String operator+(const char* pcString, const Zov_String& rkString);

#endif
