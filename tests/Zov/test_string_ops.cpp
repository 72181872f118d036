// Zov_String: comparing, searching, sub-strings, cutting and joining,
// including strings without storage and out-of-range indices.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "Zov_String.h"

#include "ZovStringText.h"

namespace {

using TestSupport::FromUnits;

// The 8-bit form of a string, for readable expectations.
std::string StringOpsText(const Zov_String& kString) {
  std::string kText;
  const unsigned short* pwc = kString.GetInternalUTF16();
  for (Zov_UInt i = 0; i < kString.GetLength(); ++i) kText += static_cast<char>(pwc[i]);
  // Reads one unit past the length, so every expectation also checks that a 0 terminator follows
  // the text.
  EXPECT_EQ(pwc[kString.GetLength()], 0) << "terminator missing";
  return kText;
}

}  // namespace

TEST(ZovStringCompare, EqualityAndOrderFollowStoredBytes) {
  // kNone has no storage, while kEmpty holds a stored empty text. The two compare equal.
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

  // "ab" is a prefix of "abc", so it sorts first. "b" sorts after "abc" because the first
  // differing byte decides before length does.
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
  // Neither of kNone and kEmpty orders before the other, which matches their comparing equal.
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
  // Byte-order probe: the first byte of the value 1 is 1 only on a little-endian target.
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
  // Columns are needle, start offset, direction and expected index. A backward search tries the
  // offset first and moves toward 0. For example, "l" from 4 finds 3, and from 1 finds nothing
  // because the l's sit at 2 and 3. An empty needle never matches.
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
  // A needle without storage, a source without storage and an empty source all give npos.
  EXPECT_EQ(kHello.Find(Zov_String()), Zov_String::npos);
  EXPECT_EQ(Zov_String().Find(Zov_String("h")), Zov_String::npos);
  EXPECT_EQ(Zov_String("").Find(Zov_String("h")), Zov_String::npos);
  EXPECT_EQ(kHello.Find(Zov_String("l")), 2u) << "defaults: from 0, forwards";
}

TEST(ZovStringSubString, RangesStopCharacterAndEmptyResults) {
  const Zov_String kHello("hello");
  // A count of 0 takes everything to the end, so from index 2 "hello" gives "llo".
  EXPECT_EQ(StringOpsText(kHello.SubString(2, 0)), "llo");
  EXPECT_EQ(StringOpsText(kHello.SubString(1, 3)), "ell");
  // The copy stops before the first 'l' even though the count of 10 runs past the end.
  EXPECT_EQ(StringOpsText(kHello.SubString(0, 10, 'l')), "he");
  EXPECT_EQ(StringOpsText(kHello.SubString(3, 2, 'l')), "") << "stop character at the start";
  // Start plus npos would overflow Zov_UInt; the result must still clip at the end of the string.
  EXPECT_EQ(StringOpsText(kHello.SubString(1, Zov_String::npos)), "ello") << "a huge count must not wrap";
  EXPECT_EQ(StringOpsText(kHello.SubString(4, 1)), "o");

  // Empty results are empty texts (with storage), never strings without it.
  for (const Zov_String& kEmpty :
       {kHello.SubString(5), kHello.SubString(Zov_String::npos), Zov_String().SubString(0), kHello.SubString(0, 3, 'h')}) {
    EXPECT_TRUE(kEmpty.IsEmpty());
    EXPECT_TRUE(kEmpty == Zov_String::ms_ckEmptyString);
    EXPECT_EQ(kEmpty.GetInternalUTF16()[0], 0);
  }
  EXPECT_EQ(kHello.SubString(5).ToUTF16(nullptr), 0u);

  EXPECT_EQ(StringOpsText(kHello.GetCharacterAt(1)), "e");
  // An index past the end gives an empty text rather than failing.
  EXPECT_EQ(StringOpsText(kHello.GetCharacterAt(5)), "");
  EXPECT_EQ(StringOpsText(Zov_String().GetCharacterAt(0)), "");
  // A surrogate pair counts as two characters, so index 1 returns the low surrogate alone.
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
  // Each row gives the source, cut length, stop character, head and rest. The head is the first
  // uiLength units cut back to just after the last stop character in them, and 0 means no cutting
  // back. With length 7 the span "one two" holds one space, at 3, so the head is "one ". With
  // length 10 the last space is at 7, so the head is "one two ".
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
    // The return value is the head's size in bytes, e.g. 16 for "one two ".
    EXPECT_EQ(kText.CutString(kCase.uiLength, &kHead, &kRest, kCase.ulUntil), 2 * std::string(kCase.pcHead).size());
    EXPECT_EQ(StringOpsText(kHead), kCase.pcHead);
    EXPECT_EQ(StringOpsText(kRest), kCase.pcRest);
    // Even an empty head must keep storage.
    EXPECT_FALSE(kHead.GetInternalUTF16() == nullptr);
    EXPECT_EQ(StringOpsText(kText), kCase.pcText) << "the source is unchanged";

    // Cutting into the string itself gives the same parts.
    Zov_String kSelfHead(kCase.pcText);
    Zov_String kOtherRest;
    // The head target is the source itself. The rest must still come from the original text, so
    // the source has to be read before it is overwritten.
    kSelfHead.CutString(kCase.uiLength, &kSelfHead, &kOtherRest, kCase.ulUntil);
    EXPECT_EQ(StringOpsText(kSelfHead), kCase.pcHead);
    EXPECT_EQ(StringOpsText(kOtherRest), kCase.pcRest) << "rest taken from the text before it was shortened";

    Zov_String kSelfRest(kCase.pcText);
    Zov_String kOtherHead;
    // The same check with the rest target being the source.
    kSelfRest.CutString(kCase.uiLength, &kOtherHead, &kSelfRest, kCase.ulUntil);
    EXPECT_EQ(StringOpsText(kOtherHead), kCase.pcHead);
    EXPECT_EQ(StringOpsText(kSelfRest), kCase.pcRest);
  }
}

TEST(ZovStringCut, WithoutStorageOrTargets) {
  Zov_String kHead("keep");
  Zov_String kRest("keep");
  // A source without storage returns 0 and leaves both targets untouched.
  EXPECT_EQ(Zov_String().CutString(3, &kHead, &kRest), 0u);
  EXPECT_EQ(StringOpsText(kHead), "keep");
  EXPECT_EQ(StringOpsText(kRest), "keep");
  // Null targets are accepted, and the head size of 8 bytes ("abcd") is still returned.
  EXPECT_EQ(Zov_String("abcdef").CutString(4, nullptr, nullptr), 8u);
  Zov_String kOnlyRest;
  EXPECT_EQ(Zov_String("abcdef").CutString(4, nullptr, &kOnlyRest), 8u);
  EXPECT_EQ(StringOpsText(kOnlyRest), "ef");
}

TEST(ZovStringJoin, AppendAndConcatenate) {
  Zov_String kA("ab");
  kA += Zov_String("cd");
  EXPECT_EQ(StringOpsText(kA), "abcd");
  // GetSize counts the bytes of the text, 4 units of 2 bytes, without the terminator.
  EXPECT_EQ(kA.GetSize(), 8u);
  kA += "e";
  // Appending a null pointer or a string without storage leaves the text unchanged.
  kA += static_cast<const char*>(nullptr);
  kA += Zov_String();
  EXPECT_EQ(StringOpsText(kA), "abcde");
  // A self-append must read all of "abcde" before the length grows, doubling the text.
  kA += kA;
  EXPECT_EQ(StringOpsText(kA), "abcdeabcde");

  Zov_String kNone;
  kNone += Zov_String();
  EXPECT_EQ(kNone.GetLength(), 0u);
  EXPECT_TRUE(kNone == Zov_String());
  kNone += Zov_String("x");
  EXPECT_EQ(StringOpsText(kNone), "x");

  EXPECT_EQ(StringOpsText(Zov_String("ab") + Zov_String("cd")), "abcd");
  EXPECT_EQ(StringOpsText(Zov_String("ab") + "cd"), "abcd");
  // A const char* on the left side of + is also supported.
  EXPECT_EQ(StringOpsText("ab" + Zov_String("cd")), "abcd");
  EXPECT_EQ(StringOpsText(Zov_String() + "cd"), "cd");
  EXPECT_EQ(StringOpsText(Zov_String("ab") + Zov_String()), "ab");
  EXPECT_EQ(StringOpsText(Zov_String("ab") + static_cast<const char*>(nullptr)), "ab");
  EXPECT_EQ(StringOpsText(Zov_String("") + Zov_String("")), "");
  // With both operands empty, the result has length 0 and ToUTF16(nullptr) gives 0.
  const Zov_String kNeither = Zov_String() + static_cast<const char*>(nullptr);
  EXPECT_EQ(kNeither.GetLength(), 0u);
  EXPECT_EQ(kNeither.ToUTF16(nullptr), 0u);
}

// Appending grows the block geometrically: building a long text by appends
// moves it only a logarithmic number of times (it used to be copied whole on
// every append, quadratic in the final length), while the count stays exact.
TEST(ZovStringJoin, AppendingMovesTheTextOnlyLogarithmicallyOften) {
  // Starts from a stored empty text, so the first pointer compared is real storage.
  Zov_String kText("");
  const Zov_String kUnit("x");
  const unsigned short* pwcLast = kText.GetInternalUTF16();
  unsigned uiMoves = 0;
  const Zov_UInt uiAppends = 200000;
  for (Zov_UInt i = 0; i < uiAppends; ++i) {
    kText += kUnit;
    // Each change of the internal pointer counts as one move of the block. Growth by a factor of 2
    // needs about 18 moves for 200000 appends, and a factor of 1.5 about 30, both under 64.
    if (kText.GetInternalUTF16() != pwcLast) {
      ++uiMoves;
      pwcLast = kText.GetInternalUTF16();
    }
  }
  EXPECT_EQ(kText.GetLength(), uiAppends);
  // Spare room is never reported: the size stays exactly 2 bytes per unit.
  EXPECT_EQ(kText.GetSize(), 2 * uiAppends);
  EXPECT_EQ(kText.GetInternalUTF16()[uiAppends], 0);
  EXPECT_LT(uiMoves, 64u);
  // A copy is exact and independent of the original's spare room.
  Zov_String kCopy(kText);
  kText += kUnit;
  EXPECT_EQ(kCopy.GetLength(), uiAppends);
  EXPECT_EQ(kText.GetLength(), uiAppends + 1);
}

// Every way of changing a string after appends left spare room behind it,
// against a model: the room is used only while it really belongs to the
// string (ASan reports any write past the block).
TEST(ZovStringJoin, SpareRoomSurvivesNoOtherChange) {
  std::mt19937 kRng(1101);
  Zov_String kText;
  std::string kModel;
  // Models whether the string has storage, because GetSize of a string without storage is 0.
  bool bHasStorage = false;
  for (int i = 0; i < 4000; ++i) {
    // A piece is 0 to 6 copies of one random letter. Empty pieces occur, and appending one is
    // expected to give the string storage.
    const std::string kPiece(kRng() % 7, static_cast<char>('a' + kRng() % 26));
    switch (kRng() % 10) {
      case 0:
      case 1:
      case 2:
        kText += Zov_String(kPiece.c_str());
        kModel += kPiece;
        bHasStorage = true;
        break;
      case 3:
        // A self-append keeps the storage state: a string without storage stays without it.
        kText += kText;  // in place when the room suffices
        kModel += kModel;
        break;
      case 4: {
        // The moved-to string carries any spare room, and is then moved back into kText.
        Zov_String kMoved(std::move(kText));
        kMoved += "z";
        kModel += "z";
        bHasStorage = true;
        kText = std::move(kMoved);
        break;
      }
      case 5:
        kText = Zov_String(kPiece.c_str());
        kModel = kPiece;
        bHasStorage = true;
        break;
      case 6:
        kText.FromASCII(kPiece.c_str());
        kModel = kPiece;
        bHasStorage = true;
        break;
      case 7: {
        // Builds the piece as native-order UTF-16 units plus a 0 unit. The size passed is in
        // bytes, terminator included.
        char* pcBuffer = new char[2 * kPiece.size() + 2];
        for (size_t k = 0; k <= kPiece.size(); ++k) {
          const unsigned short uw = (k < kPiece.size()) ? static_cast<unsigned char>(kPiece[k]) : 0;
          std::memcpy(pcBuffer + 2 * k, &uw, 2);
        }
        kText.AssignBuffer(pcBuffer, static_cast<Zov_UInt>(2 * kPiece.size() + 2), false);
        kModel = kPiece;
        bHasStorage = true;
        break;
      }
      case 8:
        // Only one step in eight of this kind empties the string, so texts grow long enough for
        // spare room to matter.
        if (kRng() % 8 == 0) {
          kText.Empty();
          kModel.clear();
          bHasStorage = false;
        }
        break;
      default:
        kText = kText + Zov_String(kPiece.c_str());
        kModel += kPiece;
        bHasStorage = true;
        break;
    }
    // Repeated self-appends double the length, so the text is reset once it passes 20000
    // characters.
    if (kModel.size() > 20000) {
      kText = Zov_String("r");
      kModel = "r";
      bHasStorage = true;
    }
    ASSERT_EQ(StringOpsText(kText), kModel) << "step " << i;
    // A stored string must report exactly 2 bytes per character, and a string without storage 0,
    // whatever room lies behind the text.
    ASSERT_EQ(kText.GetSize(), bHasStorage ? 2 * kModel.size() : 0u) << "step " << i;
  }
}
