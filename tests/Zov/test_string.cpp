// Zov_String: storage states, UTF-8 / UTF-16 / 8-bit conversions in both
// directions, and behaviour on malformed or truncated input.
#include <gtest/gtest.h>

#include <iconv.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Zov_String.h"

#include "ZovStringText.h"

namespace {

using TestSupport::FromUnits;

// Code units as the unsigned 16-bit values that GetInternalUTF16 exposes; each test compares a
// string against such a list.
typedef std::vector<unsigned short> Units;
typedef std::vector<unsigned char> StringBytes;

// The code units of a string, checked against its count and terminator.
Units UnitsOf(const Zov_String& kString) {
  // The null check is an EXPECT and not an ASSERT, so a null pointer still reaches the reads
  // below; every test relies on a string always having an array.
  const unsigned short* pwc = kString.GetInternalUTF16();
  EXPECT_NE(pwc, nullptr);
  // GetLength counts code units, not bytes, so it is used here directly as an element count.
  Units kUnits(pwc, pwc + kString.GetLength());
  // The unit just past the counted ones must be 0. This holds for strings built by count as well
  // as for those read to a terminator.
  EXPECT_EQ(pwc[kString.GetLength()], 0) << "terminator missing";
  return kUnits;
}

// A heap copy of exactly the given bytes plus the 0 terminator, so that the
// address sanitizer reports any read past the terminator.
std::unique_ptr<unsigned char[]> ExactCopy(const StringBytes& kBytes) {
  // One extra byte for the terminator and nothing more, so any read beyond it leaves the heap
  // block.
  std::unique_ptr<unsigned char[]> pBuffer(new unsigned char[kBytes.size() + 1]);
  // memcpy with a null source is undefined even for zero bytes, and data() of an empty vector may
  // be null.
  if (!kBytes.empty()) std::memcpy(pBuffer.get(), kBytes.data(), kBytes.size());
  pBuffer[kBytes.size()] = 0;
  return pBuffer;
}

Zov_String FromUTF8Bytes(const StringBytes& kBytes) {
  // The buffer is freed when this function returns. Any later read of the string's units through
  // it would be a use after free that the sanitizer reports.
  std::unique_ptr<unsigned char[]> pBuffer = ExactCopy(kBytes);
  // A count of 0 means "up to the terminator"; other tests use the same convention for 8-bit and
  // UTF-16 input.
  return Zov_String(reinterpret_cast<const char*>(pBuffer.get()), 0, Zov_String::eUTF8);
}

StringBytes ToUTF8Bytes(const Zov_String& kString) {
  // ToUTF8 with nullptr only measures and returns the byte count without the terminator. That is
  // why the buffer gets one more byte and index uiSize is checked for 0.
  const Zov_UInt uiSize = kString.ToUTF8(nullptr);
  std::unique_ptr<unsigned char[]> pBuffer(new unsigned char[uiSize + 1]);
  EXPECT_EQ(kString.ToUTF8(pBuffer.get()), uiSize);
  EXPECT_EQ(pBuffer[uiSize], 0);
  return StringBytes(pBuffer.get(), pBuffer.get() + uiSize);
}

// Converts with the C library's iconv; an independent encoder for checking.
StringBytes Iconv(const char* pcTo, const char* pcFrom, const StringBytes& kInput) {
  // iconv_open returns (iconv_t)-1 when it does not know a pair of encodings.
  iconv_t kConv = iconv_open(pcTo, pcFrom);
  EXPECT_NE(kConv, reinterpret_cast<iconv_t>(-1));
  // Callers pass UTF-32 input, so no target needs more than four bytes per input byte. The extra
  // 16 bytes leave room for a byte-order mark.
  StringBytes kOut(kInput.size() * 4 + 16);
  char* pcIn = const_cast<char*>(reinterpret_cast<const char*>(kInput.data()));
  char* pcOut = reinterpret_cast<char*>(kOut.data());
  size_t tIn = kInput.size();
  size_t tOut = kOut.size();
  // iconv advances the pointers and decreases both counts; (size_t)-1 means it met input it could
  // not convert.
  EXPECT_NE(iconv(kConv, &pcIn, &tIn, &pcOut, &tOut), static_cast<size_t>(-1));
  iconv_close(kConv);
  // tOut holds the unused space, so subtracting it leaves exactly the bytes written.
  kOut.resize(kOut.size() - tOut);
  return kOut;
}

}  // namespace

// --- storage states -----------------------------------------------------------

TEST(ZovString, DefaultStringHasNoStorageButBehavesAsEmptyText) {
  // Default construction allocates nothing, so the checks below cover the accessors' no-storage
  // paths.
  Zov_String kNone;
  EXPECT_EQ(kNone.GetLength(), 0u);
  EXPECT_EQ(kNone.GetSize(), 0u);
  EXPECT_TRUE(kNone.IsEmpty());
  // ASSERT here, because the next line indexes the pointer.
  ASSERT_NE(kNone.GetInternalUTF16(), nullptr);
  EXPECT_EQ(kNone.GetInternalUTF16()[0], 0);
  // A string without storage still reports UTF-16 as its format.
  EXPECT_EQ(kNone.GetFormat(), Zov_String::eUTF16);
  EXPECT_TRUE(kNone == Zov_String(""));
  EXPECT_TRUE(Zov_String("") == kNone);

  // A string without storage still gives a lone terminator when converted.
  unsigned short awcOut[2] = {0xAAAA, 0xAAAA};
  // Writing into a real buffer returns 0 written units but still stores a terminator over the
  // 0xAAAA filler.
  EXPECT_EQ(kNone.ToUTF16(awcOut), 0u);
  EXPECT_EQ(awcOut[0], 0);
  char acOut[2] = {'x', 'x'};
  EXPECT_EQ(kNone.ToASCII(acOut), 0u);
  EXPECT_EQ(acOut[0], 0);
  // The _Alloc variants return array-new memory that the caller owns; unique_ptr<T[]> frees it
  // with delete[].
  std::unique_ptr<unsigned char[]> pUTF8(kNone.ToUTF8_Alloc());
  EXPECT_EQ(pUTF8[0], 0);

  // A null 8-bit pointer is accepted and yields an empty string rather than being dereferenced.
  Zov_String kNull(static_cast<const char*>(nullptr));
  EXPECT_EQ(kNull.GetInternalUTF16()[0], 0);
  EXPECT_TRUE(kNull.IsEmpty());
}

TEST(ZovString, EmptyTextsHoldOnlyTheTerminator) {
  const Zov_String kEmpty("");
  EXPECT_TRUE(kEmpty.IsEmpty());
  EXPECT_EQ(kEmpty.GetSize(), 0u);
  EXPECT_EQ(kEmpty.ToUTF16(nullptr), 0u);
  // Counts of zero and below give an empty text; -5 must not turn into a huge unsigned repeat
  // count.
  EXPECT_TRUE(Zov_String('x', 0).IsEmpty());
  EXPECT_TRUE(Zov_String('x', -5).IsEmpty());
  EXPECT_TRUE(Zov_String::ms_ckEmptyString.IsEmpty());
  EXPECT_EQ(Zov_String::ms_ckEmptyString.GetInternalUTF16()[0], 0);
  // npos is the all-ones 32-bit value.
  EXPECT_EQ(Zov_String::npos, 0xFFFFFFFFu);
}

TEST(ZovString, RepeatedCharacterUsesTheByteValue) {
  // char may be signed, which would make '\xE9' equal to -23. Each unit must be 0xE9 and not a
  // sign-extended 0xFFE9.
  EXPECT_EQ(UnitsOf(Zov_String('\xE9', 3)), (Units{0xE9, 0xE9, 0xE9}));
  // GetSize is in bytes without the terminator: 2 units times 2 bytes gives 4.
  EXPECT_EQ(Zov_String('-', 2).GetSize(), 4u);
}

TEST(ZovString, CopyAssignAndEmpty) {
  Zov_String kA("abc");
  Zov_String kB(kA);
  EXPECT_TRUE(kA == kB);
  // A copy gets its own array, so changing one string cannot affect the other.
  EXPECT_NE(kA.GetInternalUTF16(), kB.GetInternalUTF16()) << "no sharing";
  kB = Zov_String();  // a source without storage takes this storage away
  EXPECT_EQ(kB.GetLength(), 0u);
  kB = kA;
  const Zov_String& rkSelf = kB;
  // The reference hides self-assignment from the compiler's warning. The string must survive
  // copying from itself.
  kB = rkSelf;  // self-assignment
  EXPECT_EQ(UnitsOf(kB), (Units{'a', 'b', 'c'}));
  kB.Empty();
  EXPECT_TRUE(kB.IsEmpty());
  EXPECT_TRUE(kB == Zov_String());

  // Only the moved-to string is checked; kA is not read after the move.
  Zov_String kMoved(std::move(kA));
  EXPECT_EQ(UnitsOf(kMoved), (Units{'a', 'b', 'c'}));
}

TEST(ZovString, AssignBufferAdoptsOrCopies) {
  Zov_String kString("xy");
  // Taking over an array-new buffer of two code units and a terminator.
  char* pcBuffer = new char[6];
  const unsigned short awcText[3] = {'h', 'i', 0};
  std::memcpy(pcBuffer, awcText, 6);
  // The byte count includes the terminator: 6 bytes give 2 units. With false the buffer is
  // adopted, and the string later frees it, so it must come from array new.
  kString.AssignBuffer(pcBuffer, 6, false);
  EXPECT_EQ(reinterpret_cast<const char*>(kString.GetInternalUTF16()), pcBuffer);
  EXPECT_EQ(UnitsOf(kString), (Units{'h', 'i'}));

  // Copying from inside its own storage must read before it frees.
  Zov_String kLong("abcd");
  // The source starts 4 bytes (two units) into the string's own array. Its 6 bytes are 'c', 'd'
  // and the terminator, and they must be read before the old array is released.
  kLong.AssignBuffer(reinterpret_cast<char*>(const_cast<unsigned short*>(kLong.GetInternalUTF16())) + 4, 6, true);
  EXPECT_EQ(UnitsOf(kLong), (Units{'c', 'd'}));

  // The current array with a smaller count keeps the leading bytes.
  Zov_String kShrink("abcd");
  // Passing the current array with 4 bytes leaves GetSize 2, one unit. The leading bytes stay in
  // place.
  kShrink.AssignBuffer(reinterpret_cast<char*>(const_cast<unsigned short*>(kShrink.GetInternalUTF16())), 4, true);
  EXPECT_EQ(kShrink.GetSize(), 2u);
  EXPECT_EQ(kShrink.GetInternalUTF16()[0], 'a');

  Zov_String kNone("abc");
  // A null buffer with 0 bytes returns the string to the no-storage state, which compares equal to
  // a default string.
  kNone.AssignBuffer(nullptr, 0, false);
  EXPECT_EQ(kNone.GetLength(), 0u);
  EXPECT_TRUE(kNone == Zov_String());
}

// --- 8-bit and UTF-16 in and out ------------------------------------------------

TEST(ZovString, EightBitTextIsZeroExtendedAndHighUnitsAreLeftOut) {
  // Bytes above 0x7F are zero-extended one to one, with no decoding as UTF-8.
  const Zov_String kLatin("\xE9\xFF" "A");
  EXPECT_EQ(UnitsOf(kLatin), (Units{0xE9, 0xFF, 'A'}));

  const Zov_String kMixed = FromUnits({'a', 0x20AC, 0xE9, 'b'});
  // The 0x20AC unit does not fit in 8 bits and is dropped, so 3 of the 4 units remain. Units up to
  // 0xFF, such as 0xE9, are kept.
  EXPECT_EQ(kMixed.ToASCII(nullptr), 3u);
  std::unique_ptr<char[]> pcOut(kMixed.ToASCII_Alloc());
  EXPECT_STREQ(pcOut.get(), "a\xE9" "b");
}

TEST(ZovString, UTF16InAndOutKeepsEveryUnit) {
  // The list ends in an unpaired low surrogate after 0xFFFF, and UTF-16 in and out must pass it
  // through unchanged.
  const Units kUnits{'A', 0xD83D, 0xDE00, 0xFFFF, 0xDC00};
  const Zov_String kString = FromUnits(kUnits);
  EXPECT_EQ(UnitsOf(kString), kUnits);
  EXPECT_EQ(kString.GetLength(), 5u) << "lengths count code units";
  // 5 units times 2 bytes gives 10; the terminator is not counted.
  EXPECT_EQ(kString.ToUTF16(nullptr), 10u);
  std::unique_ptr<unsigned short[]> pwcOut(kString.ToUTF16_Alloc());
  // Six units are read so that the terminator written by the allocating variant is checked as
  // well.
  EXPECT_EQ(Units(pwcOut.get(), pwcOut.get() + 6), (Units{'A', 0xD83D, 0xDE00, 0xFFFF, 0xDC00, 0}));
  EXPECT_EQ(kString.GetLengthUTF16(pwcOut.get()), 5u);
  EXPECT_EQ(kString.GetSizeUTF16(pwcOut.get()), 10u);
  // With nullptr the result is still 5, the string's own length.
  EXPECT_EQ(kString.GetLengthUTF16(nullptr), 5u);
}

TEST(ZovString, LengthLimitedConstructionNeverReadsBeyondTheCount) {
  // An 8-bit buffer without terminator, exactly three bytes long.
  std::unique_ptr<char[]> pcRaw(new char[3]);
  std::memcpy(pcRaw.get(), "abc", 3);
  // The raw block is exactly three bytes with no terminator, so a count of 3 must stop there.
  EXPECT_EQ(UnitsOf(Zov_String(pcRaw.get(), 3)), (Units{'a', 'b', 'c'}));
  EXPECT_EQ(UnitsOf(Zov_String(pcRaw.get(), 2)), (Units{'a', 'b'}));

  // A count beyond the terminator stops at the terminator.
  std::unique_ptr<unsigned char[]> pShort = ExactCopy({'h', 'i'});
  // A count past the terminator must not make the constructor read beyond the exactly sized
  // buffer, in either the 8-bit or the UTF-8 path.
  EXPECT_EQ(UnitsOf(Zov_String(reinterpret_cast<const char*>(pShort.get()), 50)), (Units{'h', 'i'}));
  EXPECT_EQ(UnitsOf(Zov_String(reinterpret_cast<const char*>(pShort.get()), 50, Zov_String::eUTF8)),
            (Units{'h', 'i'}));
  std::unique_ptr<unsigned short[]> pwcShort(new unsigned short[2]{'z', 0});
  // The UTF-16 pointer form honours the terminator the same way, with a count of 40 units.
  EXPECT_EQ(UnitsOf(Zov_String(pwcShort.get(), 40)), (Units{'z'}));

  // UTF-8 counts characters, not bytes.
  std::unique_ptr<unsigned char[]> pUTF8 = ExactCopy({0x41, 0xC3, 0xA9, 0xE2, 0x82, 0xAC, 0x42});
  // The count is in characters: 3 characters take 1 + 2 + 3 = 6 bytes, and the final 0x42 is left
  // out.
  EXPECT_EQ(UnitsOf(Zov_String(reinterpret_cast<const char*>(pUTF8.get()), 3, Zov_String::eUTF8)),
            (Units{0x41, 0xE9, 0x20AC}));

  // A UTF-16 text at an odd address inside a byte stream.
  std::unique_ptr<char[]> pcStream(new char[7]);
  const unsigned short awcText[3] = {0x263A, 'x', 0};
  pcStream[0] = 0x55;
  // memcpy places the units byte by byte, avoiding a misaligned unsigned short store.
  std::memcpy(pcStream.get() + 1, awcText, 6);
  EXPECT_EQ(UnitsOf(Zov_String(pcStream.get() + 1, 0, Zov_String::eUTF16)), (Units{0x263A, 'x'}));
  // For UTF-16 the count is in units: 1 keeps only the first unit.
  EXPECT_EQ(UnitsOf(Zov_String(pcStream.get() + 1, 1, Zov_String::eUTF16)), (Units{0x263A}));

  // An unknown format value (3, the largest the type holds) is treated as
  // 8-bit text.
  EXPECT_EQ(UnitsOf(Zov_String("\xC3\xA9", 0, static_cast<Zov_String::eStringFormat_t>(3))), (Units{0xC3, 0xA9}));
}

// --- UTF-8 -------------------------------------------------------------------------

struct UTF8Case {
  // Printed through SCOPED_TRACE, so a failure names its case.
  const char* pcName;
  StringBytes kInput;
  // An empty list also stands for a rejected text, as the cases below show.
  Units kExpected;
};

// Each input sits in an exactly sized heap buffer: a decoder that reads past
// the terminator is stopped by the address sanitizer.
TEST(ZovString, UTF8DecodingOfValidAndMalformedSequences) {
  // A sequence that starts well but breaks becomes one 0xFFFD unit, and decoding resumes at the
  // byte that broke it.
  const unsigned short R = 0xFFFD;  // what a broken sequence becomes
  // Three kinds of outcome: valid sequences decode, and a 4-byte one becomes a surrogate pair. A
  // lone continuation byte, 0xFE or 0xFF anywhere makes the whole result empty, even after valid
  // characters. 5- and 6-byte forms are dropped without a replacement, including their
  // continuation bytes, while a following plain byte is kept.
  const std::vector<UTF8Case> kCases = {
      {"ascii, 2- and 3-byte", {0x41, 0xC3, 0xA9, 0xE2, 0x82, 0xAC}, {0x41, 0xE9, 0x20AC}},
      {"4-byte becomes a surrogate pair", {0x61, 0xF0, 0x9F, 0x98, 0x80, 0x62}, {0x61, 0xD83D, 0xDE00, 0x62}},
      {"highest code point", {0xF4, 0x8F, 0xBF, 0xBF}, {0xDBFF, 0xDFFF}},
      {"lowest 4-byte", {0xF0, 0x90, 0x80, 0x80}, {0xD800, 0xDC00}},
      {"U+FFFF", {0xEF, 0xBF, 0xBF}, {0xFFFF}},
      {"empty", {}, {}},
      {"lone continuation byte", {0x41, 0x80, 0x42}, {}},
      {"continuation byte first", {0xBF}, {}},
      {"FE", {0x41, 0xFE}, {}},
      {"FF late in the text", {0x41, 0x42, 0xC3, 0xA9, 0xFF}, {}},
      {"2-byte cut by the terminator", {0x41, 0xC3}, {0x41, R}},
      {"3-byte cut by the terminator", {0x41, 0xE2, 0x82}, {0x41, R}},
      {"4-byte cut by the terminator", {0xF0, 0x9F, 0x98}, {R}},
      {"bad continuation resumes at the byte", {0xE2, 0x82, 0x41}, {R, 0x41}},
      {"lead byte as continuation", {0xC3, 0xE2, 0x82, 0xAC}, {R, 0x20AC}},
      {"two leads", {0xC3, 0xC3, 0xA9}, {R, 0xE9}},
      {"overlong NUL", {0xC0, 0x80, 0x41}, {R, 0x41}},
      {"overlong slash", {0xC0, 0xAF}, {R}},
      {"overlong 3-byte", {0xE0, 0x80, 0xAF}, {R}},
      {"overlong 4-byte", {0xF0, 0x82, 0x82, 0xAC}, {R}},
      {"encoded surrogate", {0xED, 0xA0, 0x80}, {R}},
      {"beyond U+10FFFF", {0xF4, 0x90, 0x80, 0x80}, {R}},
      {"5-byte form left out", {0x41, 0xF8, 0x88, 0x80, 0x80, 0x80, 0x42}, {0x41, 0x42}},
      {"6-byte form left out", {0x41, 0xFC, 0x84, 0x80, 0x80, 0x80, 0x80, 0x42}, {0x41, 0x42}},
      {"5-byte form cut short", {0x41, 0xF8, 0x88, 0x42}, {0x41, 0x42}},
      {"6-byte lead before the terminator", {0x41, 0xFC}, {0x41}},
  };
  for (const UTF8Case& kCase : kCases) {
    SCOPED_TRACE(kCase.pcName);
    const Zov_String kString = FromUTF8Bytes(kCase.kInput);
    EXPECT_EQ(UnitsOf(kString), kCase.kExpected);
    // GetSize is twice the unit count, since every unit takes two bytes.
    EXPECT_EQ(kString.GetSize(), 2 * kCase.kExpected.size());

    // The converter measures exactly what it writes.
    std::unique_ptr<unsigned char[]> pInput = ExactCopy(kCase.kInput);
    // Called with nullptr, UTF8ToUTF16 only measures; the second call must write exactly that many
    // bytes and then a terminator.
    const Zov_UInt uiSize = kString.UTF8ToUTF16(pInput.get(), nullptr);
    EXPECT_EQ(uiSize, 2 * kCase.kExpected.size());
    // uiSize is in bytes, so uiSize / 2 units plus one for the terminator.
    std::unique_ptr<unsigned short[]> pwcOut(new unsigned short[uiSize / 2 + 1]);
    EXPECT_EQ(kString.UTF8ToUTF16(pInput.get(), pwcOut.get()), uiSize);
    EXPECT_EQ(pwcOut[uiSize / 2], 0);

    // Walking characters stops at the terminator as well.
    kString.GetLengthUTF8(pInput.get());
    kString.CharacterIndexToByteIndex(reinterpret_cast<const char*>(pInput.get()), 100, Zov_String::eUTF8);
  }
}

TEST(ZovString, UTF8MeasuringAndCharacterAccess) {
  // A default string is used only to reach the non-static members, which measure the text passed
  // to them.
  const Zov_String kAny;
  std::unique_ptr<unsigned char[]> pText = ExactCopy({0x41, 0xC3, 0xA9, 0xE2, 0x82, 0xAC, 0xF0, 0x9F, 0x98, 0x80});
  // 10 bytes hold 4 characters of 1, 2, 3 and 4 bytes.
  EXPECT_EQ(kAny.GetLengthUTF8(pText.get()), 4u);
  const char* pcText = reinterpret_cast<const char*>(pText.get());
  // Character 2 starts after 1 + 2 bytes, at byte 3.
  EXPECT_EQ(kAny.CharacterIndexToByteIndex(pcText, 2, Zov_String::eUTF8), 3u);
  EXPECT_EQ(kAny.CharacterIndexToByteIndex(pcText, 4, Zov_String::eUTF8), 10u);
  // An index past the last character is clamped to the text's end, byte 10.
  EXPECT_EQ(kAny.CharacterIndexToByteIndex(pcText, 9, Zov_String::eUTF8), 10u);
  // For UTF-16 the index doubles (3 gives byte 6), and for 8-bit text it is unchanged; the bytes
  // are not inspected.
  EXPECT_EQ(kAny.CharacterIndexToByteIndex(pcText, 3, Zov_String::eUTF16), 6u);
  EXPECT_EQ(kAny.CharacterIndexToByteIndex(pcText, 3, Zov_String::eASCII), 3u);

  std::unique_ptr<unsigned char[]> pBad = ExactCopy({0x41, 0x80, 0x42});
  // A lone continuation byte makes the whole text count as length 0, and the index lookup then
  // gives byte 0.
  EXPECT_EQ(kAny.GetLengthUTF8(pBad.get()), 0u);
  EXPECT_EQ(kAny.CharacterIndexToByteIndex(reinterpret_cast<const char*>(pBad.get()), 2, Zov_String::eUTF8), 0u);

  // A null pointer gives 0 rather than being read.
  EXPECT_EQ(Zov_String::GetCharacterSize(nullptr, Zov_String::eUTF8), 0u);
  EXPECT_EQ(Zov_String::GetCharacterSize("x", Zov_String::eUTF16), 2u);
  EXPECT_EQ(Zov_String::GetCharacterSize("x", Zov_String::eASCII), 1u);
  const struct {
    unsigned char ubLead;
    Zov_UInt uiSize;
  } kSizes[] = {{0x7F, 1}, {0x80, 0}, {0xBF, 0}, {0xC0, 2}, {0xDF, 2}, {0xE0, 3}, {0xEF, 3},
                {0xF0, 4}, {0xF7, 4}, {0xF8, 5}, {0xFB, 5}, {0xFC, 6}, {0xFD, 6}, {0xFE, 0}, {0xFF, 0}};
  for (const auto& kSize : kSizes) {
    const char acLead[2] = {static_cast<char>(kSize.ubLead), 0};
    // The lead is printed as an int so that a failure shows a number instead of a raw byte.
    EXPECT_EQ(Zov_String::GetCharacterSize(acLead, Zov_String::eUTF8), kSize.uiSize) << int(kSize.ubLead);
  }

  EXPECT_EQ(Zov_String::GetCharacterUTF32(nullptr, Zov_String::eUTF8), 0ul);
  EXPECT_EQ(Zov_String::GetCharacterUTF32("\xE9", Zov_String::eASCII), 0xE9ul);
  EXPECT_EQ(Zov_String::GetCharacterUTF32(pcText, Zov_String::eUTF8), 0x41ul);
  EXPECT_EQ(Zov_String::GetCharacterUTF32(pcText + 1, Zov_String::eUTF8), 0xE9ul);
  EXPECT_EQ(Zov_String::GetCharacterUTF32(pcText + 3, Zov_String::eUTF8), 0x20ACul);
  // Only sequences of up to 3 bytes are decoded; the 4-byte character at offset 6 yields 0.
  EXPECT_EQ(Zov_String::GetCharacterUTF32(pcText + 6, Zov_String::eUTF8), 0ul) << "longer than 3 bytes";
  EXPECT_EQ(Zov_String::GetCharacterUTF32(pcText + 2, Zov_String::eUTF8), 0ul) << "continuation byte";
  std::unique_ptr<unsigned char[]> pCut = ExactCopy({0xE2, 0x82});
  // The 3-byte lead is cut short by the terminator at its third byte, which gives 0 instead of a
  // read past the buffer.
  EXPECT_EQ(Zov_String::GetCharacterUTF32(reinterpret_cast<const char*>(pCut.get()), Zov_String::eUTF8), 0ul);
  const unsigned short awcUnit[2] = {0x20AC, 0};
  // For UTF-16 the first unit is returned as it stands.
  EXPECT_EQ(Zov_String::GetCharacterUTF32(reinterpret_cast<const char*>(awcUnit), Zov_String::eUTF16), 0x20ACul);
}

TEST(ZovString, UTF8EncodingWritesPairsAndSkipsLoneSurrogates) {
  struct Case {
    const char* pcName;
    Units kUnits;
    StringBytes kExpected;
    // The number of lines the encoder prints to stdout, one per skipped surrogate.
    int iWarnings;
  };
  // 0x7FF and 0x800 sit at the 2/3-byte boundary. The pair D83D DE00 gives ((0x3D << 10) | 0x200)
  // + 0x10000 = 0x1F600, which is written as F0 9F 98 80. In "high high low" the first high
  // surrogate is skipped alone and the second pairs with the low one.
  const std::vector<Case> kCases = {
      {"1-, 2- and 3-byte", {0x41, 0xE9, 0x7FF, 0x800, 0x20AC, 0xFFFF},
       {0x41, 0xC3, 0xA9, 0xDF, 0xBF, 0xE0, 0xA0, 0x80, 0xE2, 0x82, 0xAC, 0xEF, 0xBF, 0xBF}, 0},
      {"pair", {'a', 0xD83D, 0xDE00, 'b'}, {0x61, 0xF0, 0x9F, 0x98, 0x80, 0x62}, 0},
      {"extreme pairs", {0xD800, 0xDC00, 0xDBFF, 0xDFFF}, {0xF0, 0x90, 0x80, 0x80, 0xF4, 0x8F, 0xBF, 0xBF}, 0},
      {"lone high", {'x', 0xD83D}, {'x'}, 1},
      {"lone low", {0xDE00, 'y'}, {'y'}, 1},
      {"reversed pair", {0xDE00, 0xD83D}, {}, 2},
      {"high high low", {0xD83D, 0xD83D, 0xDE00}, {0xF0, 0x9F, 0x98, 0x80}, 1},
  };
  for (const Case& kCase : kCases) {
    SCOPED_TRACE(kCase.pcName);
    const Zov_String kString = FromUnits(kCase.kUnits);
    testing::internal::CaptureStdout();
    // ToUTF8(nullptr) counts the bytes without writing or printing anything, and its count already
    // leaves out skipped surrogates.
    EXPECT_EQ(kString.ToUTF8(nullptr), kCase.kExpected.size());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "measuring prints nothing";
    testing::internal::CaptureStdout();
    const StringBytes kBytes = ToUTF8Bytes(kString);
    std::string kExpectedLog;
    // The expected log has one fixed line per warning, in order.
    for (int i = 0; i < kCase.iWarnings; ++i) kExpectedLog += "Surrogate detected and skipped!\n";
    EXPECT_EQ(testing::internal::GetCapturedStdout(), kExpectedLog);
    EXPECT_EQ(kBytes, kCase.kExpected);
  }
}

// Every code point (a stride through the planes plus the boundaries) goes
// through UTF-8 and back; iconv of the C library provides the expected
// UTF-8 bytes and UTF-16 code units independently of our coder.
TEST(ZovString, UTF8RoundTripMatchesTheCLibrary) {
  std::vector<uint32_t> kCodePoints;
  // A stride of 7 below 0x3000 and 251 above keeps the list short while still reaching into every
  // plane.
  for (uint32_t ui = 1; ui <= 0x10FFFF; ui += (ui < 0x3000) ? 7 : 251) kCodePoints.push_back(ui);
  // Boundary code points are added explicitly, since the stride may step over them.
  for (uint32_t ui : {0x7Fu, 0x80u, 0x7FFu, 0x800u, 0xD7FFu, 0xE000u, 0xFFFDu, 0xFFFFu, 0x10000u, 0x10FFFFu})
    kCodePoints.push_back(ui);
  StringBytes kUTF32;
  for (uint32_t ui : kCodePoints) {
    // Surrogate code points have no UTF-8 or UTF-16 form, so they are left out of the reference
    // input.
    if (ui >= 0xD800 && ui <= 0xDFFF) continue;
    // Each code point is stored as four little-endian bytes, to match "UTF-32LE".
    const unsigned char aub[4] = {static_cast<unsigned char>(ui), static_cast<unsigned char>(ui >> 8),
                                  static_cast<unsigned char>(ui >> 16), static_cast<unsigned char>(ui >> 24)};
    kUTF32.insert(kUTF32.end(), aub, aub + 4);
  }
  const StringBytes kUTF8 = Iconv("UTF-8", "UTF-32LE", kUTF32);
  const StringBytes kUTF16Bytes = Iconv("UTF-16LE", "UTF-32LE", kUTF32);
  Units kUTF16;
  // The UTF-16LE bytes are joined low byte first into units.
  for (size_t i = 0; i + 1 < kUTF16Bytes.size(); i += 2)
    kUTF16.push_back(static_cast<unsigned short>(kUTF16Bytes[i] | (kUTF16Bytes[i + 1] << 8)));

  const Zov_String kDecoded = FromUTF8Bytes(kUTF8);
  EXPECT_EQ(UnitsOf(kDecoded), kUTF16);
  // This encodes the reference units and compares them with the reference bytes, checking the
  // encoder on its own rather than as the inverse of the decoder.
  EXPECT_EQ(ToUTF8Bytes(FromUnits(kUTF16)), kUTF8);
  // Each code point is one UTF-8 character, so the count equals the UTF-32 byte count divided by
  // 4.
  EXPECT_EQ(kDecoded.GetLengthUTF8(ExactCopy(kUTF8).get()), kUTF32.size() / 4);

  std::unique_ptr<unsigned char[]> pAlloc(kDecoded.ToUTF8_Alloc());
  // Comparing kUTF8.size() + 1 bytes also checks the terminator of the allocated copy.
  EXPECT_EQ(StringBytes(pAlloc.get(), pAlloc.get() + kUTF8.size() + 1), [&] {
    StringBytes k(kUTF8);
    k.push_back(0);
    return k;
  }());
}

TEST(ZovString, UTF8ConstructionLimitedToCharactersKeepsPairsWhole) {
  std::unique_ptr<unsigned char[]> pText = ExactCopy({0xF0, 0x9F, 0x98, 0x80, 0x41, 0x42});
  // The count of 2 is in characters, and the 4-byte sequence counts as one: it yields a whole
  // pair, then 'A', and 'B' is left out.
  const Zov_String kTwo(reinterpret_cast<const char*>(pText.get()), 2, Zov_String::eUTF8);
  EXPECT_EQ(UnitsOf(kTwo), (Units{0xD83D, 0xDE00, 0x41}));
}
