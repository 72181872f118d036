// Zov_String: comparing, searching, sub-strings, cutting and joining,
// including strings without storage and out-of-range indices.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Zov_String.h"

#include "ZovStringText.h"

namespace {

using TestSupport::FromUnits;

// The 8-bit form of a string, for readable expectations.
std::string Text(const Zov_String& kString) {
  std::string kText;
  const unsigned short* pwc = kString.GetInternalUTF16();
  for (Zov_UInt i = 0; i < kString.GetLength(); ++i) kText += static_cast<char>(pwc[i]);
  EXPECT_EQ(pwc[kString.GetLength()], 0) << "terminator missing";
  return kText;
}

}  // namespace

TEST(ZovStringCompare, EqualityAndOrderFollowStoredBytes) {
  const Zov_String kNone;
  const Zov_String kEmpty("");
  const Zov_String kAb("ab");
  const Zov_String kAbc("abc");

  EXPECT_TRUE(kAb == Zov_String("ab"));
  EXPECT_FALSE(kAb == kAbc);
  EXPECT_TRUE(kAb != kAbc);
  EXPECT_TRUE(kNone == kEmpty);
  EXPECT_FALSE(kNone != kEmpty);
  EXPECT_FALSE(kNone == kAb);

  EXPECT_TRUE(kAb < kAbc);
  EXPECT_FALSE(kAbc < kAb);
  EXPECT_TRUE(kAbc > kAb);
  EXPECT_FALSE(kAb > kAbc);
  EXPECT_FALSE(kAb < kAb);
  EXPECT_FALSE(kAb > kAb);
  EXPECT_TRUE(Zov_String("b") > kAbc);
  EXPECT_TRUE(kAbc < Zov_String("b"));

  // Without storage: less than any non-empty text, never greater.
  EXPECT_TRUE(kNone < kAb);
  EXPECT_FALSE(kNone > kAb);
  EXPECT_TRUE(kAb > kNone);
  EXPECT_FALSE(kAb < kNone);
  EXPECT_FALSE(kNone < kEmpty);
  EXPECT_FALSE(kEmpty < kNone);
  EXPECT_FALSE(kNone < kNone);
  EXPECT_FALSE(kEmpty > kNone);
  EXPECT_TRUE(kEmpty < kAb);
  EXPECT_TRUE(kAb > kEmpty);

  // Memory order, not code point order: on a little-endian target the low
  // byte of each unit is compared first.
  const Zov_String k0101 = FromUnits({0x0101});
  const Zov_String k0061 = FromUnits({0x0061});
  const unsigned short wcProbe = 1;
  if (*reinterpret_cast<const unsigned char*>(&wcProbe) == 1) {
    EXPECT_TRUE(k0101 < k0061);
    EXPECT_TRUE(k0061 > k0101);
  } else {
    EXPECT_TRUE(k0061 < k0101);
  }
}

TEST(ZovStringFind, ForwardsBackwardsAndBounds) {
  const Zov_String kHello("hello");
  struct Case {
    const char* pcFind;
    Zov_UInt uiOffset;
    bool bBackwards;
    Zov_UInt uiExpected;
  };
  const Case kCases[] = {
      {"lo", 0, false, 3},
      {"l", 0, false, 2},
      {"l", 3, false, 3},
      {"l", 4, true, 3},
      {"l", 2, true, 2},
      {"l", 1, true, Zov_String::npos},
      {"h", 4, true, 0},
      {"hello", 0, false, 0},
      {"hello", 4, true, 0},   // candidates that would run past the end do not match
      {"lo", 4, true, 3},
      {"lo", 4, false, Zov_String::npos},
      {"o", 4, false, 4},
      {"o", 5, false, Zov_String::npos},  // offset at the end
      {"h", 5, true, Zov_String::npos},
      {"h", Zov_String::npos, false, Zov_String::npos},
      {"hellos", 0, false, Zov_String::npos},
      {"xyz", 0, false, Zov_String::npos},
      {"", 0, false, Zov_String::npos},
  };
  for (const Case& kCase : kCases) {
    EXPECT_EQ(kHello.Find(Zov_String(kCase.pcFind), kCase.uiOffset, kCase.bBackwards), kCase.uiExpected)
        << kCase.pcFind << " from " << kCase.uiOffset << (kCase.bBackwards ? " backwards" : " forwards");
  }
  EXPECT_EQ(kHello.Find(Zov_String()), Zov_String::npos);
  EXPECT_EQ(Zov_String().Find(Zov_String("h")), Zov_String::npos);
  EXPECT_EQ(Zov_String("").Find(Zov_String("h")), Zov_String::npos);
  EXPECT_EQ(kHello.Find(Zov_String("l")), 2u) << "defaults: from 0, forwards";
}

TEST(ZovStringSubString, RangesStopCharacterAndEmptyResults) {
  const Zov_String kHello("hello");
  EXPECT_EQ(Text(kHello.SubString(2, 0)), "llo");
  EXPECT_EQ(Text(kHello.SubString(1, 3)), "ell");
  EXPECT_EQ(Text(kHello.SubString(0, 10, 'l')), "he");
  EXPECT_EQ(Text(kHello.SubString(3, 2, 'l')), "") << "stop character at the start";
  EXPECT_EQ(Text(kHello.SubString(1, Zov_String::npos)), "ello") << "a huge count must not wrap";
  EXPECT_EQ(Text(kHello.SubString(4, 1)), "o");

  // Empty results are empty texts (with storage), never strings without it.
  for (const Zov_String& kEmpty :
       {kHello.SubString(5), kHello.SubString(Zov_String::npos), Zov_String().SubString(0), kHello.SubString(0, 3, 'h')}) {
    EXPECT_TRUE(kEmpty.IsEmpty());
    EXPECT_TRUE(kEmpty == Zov_String::ms_ckEmptyString);
    EXPECT_EQ(kEmpty.GetInternalUTF16()[0], 0);
  }
  EXPECT_EQ(kHello.SubString(5).ToUTF16(nullptr), 0u);

  EXPECT_EQ(Text(kHello.GetCharacterAt(1)), "e");
  EXPECT_EQ(Text(kHello.GetCharacterAt(5)), "");
  EXPECT_EQ(Text(Zov_String().GetCharacterAt(0)), "");
  EXPECT_EQ(FromUnits({0xD83D, 0xDE00}).GetCharacterAt(1).GetInternalUTF16()[0], 0xDE00)
      << "characters are code units";
}

TEST(ZovStringCut, HeadAndRestAtTheCutPosition) {
  struct Case {
    const char* pcText;
    Zov_UInt uiLength;
    unsigned long ulUntil;
    const char* pcHead;
    const char* pcRest;
  };
  const Case kCases[] = {
      {"one two three", 8, ' ', "one two ", "three"},
      {"one two three", 10, ' ', "one two ", "three"},
      {"one two three", 7, ' ', "one ", "two three"},
      {"one two three", 8, 'x', "", "one two three"},
      {"one two three", 4, 0, "one ", "two three"},
      {"one two three", 0, ' ', "", "one two three"},
      {"one two three", 99, 0, "one two three", ""},
      {"one", Zov_String::npos, 0, "one", ""},
      {"", 3, ' ', "", ""},
  };
  for (const Case& kCase : kCases) {
    SCOPED_TRACE(std::string(kCase.pcText) + " at " + std::to_string(kCase.uiLength));
    const Zov_String kText(kCase.pcText);
    Zov_String kHead("old");
    Zov_String kRest("old");
    EXPECT_EQ(kText.CutString(kCase.uiLength, &kHead, &kRest, kCase.ulUntil), 2 * std::string(kCase.pcHead).size());
    EXPECT_EQ(Text(kHead), kCase.pcHead);
    EXPECT_EQ(Text(kRest), kCase.pcRest);
    EXPECT_FALSE(kHead.GetInternalUTF16() == nullptr);
    EXPECT_EQ(Text(kText), kCase.pcText) << "the source is unchanged";

    // Cutting into the string itself gives the same parts.
    Zov_String kSelfHead(kCase.pcText);
    Zov_String kOtherRest;
    kSelfHead.CutString(kCase.uiLength, &kSelfHead, &kOtherRest, kCase.ulUntil);
    EXPECT_EQ(Text(kSelfHead), kCase.pcHead);
    EXPECT_EQ(Text(kOtherRest), kCase.pcRest) << "rest taken from the text before it was shortened";

    Zov_String kSelfRest(kCase.pcText);
    Zov_String kOtherHead;
    kSelfRest.CutString(kCase.uiLength, &kOtherHead, &kSelfRest, kCase.ulUntil);
    EXPECT_EQ(Text(kOtherHead), kCase.pcHead);
    EXPECT_EQ(Text(kSelfRest), kCase.pcRest);
  }
}

TEST(ZovStringCut, WithoutStorageOrTargets) {
  Zov_String kHead("keep");
  Zov_String kRest("keep");
  EXPECT_EQ(Zov_String().CutString(3, &kHead, &kRest), 0u);
  EXPECT_EQ(Text(kHead), "keep");
  EXPECT_EQ(Text(kRest), "keep");
  EXPECT_EQ(Zov_String("abcdef").CutString(4, nullptr, nullptr), 8u);
  Zov_String kOnlyRest;
  EXPECT_EQ(Zov_String("abcdef").CutString(4, nullptr, &kOnlyRest), 8u);
  EXPECT_EQ(Text(kOnlyRest), "ef");
}

TEST(ZovStringJoin, AppendAndConcatenate) {
  Zov_String kA("ab");
  kA += Zov_String("cd");
  EXPECT_EQ(Text(kA), "abcd");
  EXPECT_EQ(kA.GetSize(), 8u);
  kA += "e";
  kA += static_cast<const char*>(nullptr);
  kA += Zov_String();
  EXPECT_EQ(Text(kA), "abcde");
  kA += kA;
  EXPECT_EQ(Text(kA), "abcdeabcde");

  Zov_String kNone;
  kNone += Zov_String();
  EXPECT_EQ(kNone.GetLength(), 0u);
  EXPECT_TRUE(kNone == Zov_String());
  kNone += Zov_String("x");
  EXPECT_EQ(Text(kNone), "x");

  EXPECT_EQ(Text(Zov_String("ab") + Zov_String("cd")), "abcd");
  EXPECT_EQ(Text(Zov_String("ab") + "cd"), "abcd");
  EXPECT_EQ(Text("ab" + Zov_String("cd")), "abcd");
  EXPECT_EQ(Text(Zov_String() + "cd"), "cd");
  EXPECT_EQ(Text(Zov_String("ab") + Zov_String()), "ab");
  EXPECT_EQ(Text(Zov_String("ab") + static_cast<const char*>(nullptr)), "ab");
  EXPECT_EQ(Text(Zov_String("") + Zov_String("")), "");
  const Zov_String kNeither = Zov_String() + static_cast<const char*>(nullptr);
  EXPECT_EQ(kNeither.GetLength(), 0u);
  EXPECT_EQ(kNeither.ToUTF16(nullptr), 0u);
}
