#include "StringOperations.h"

#include "XmlEscapeModel.h"
#include "ZovStringText.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

// The allocator's hooks of the AddressSanitizer runtime; null without it.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, size_t),
                                                         void (*)(const volatile void*)) __attribute__((weak));

namespace
{
using TestSupport::FromUTF8;
using TestSupport::FromUnits;
using TestSupport::ToStd;
using TestSupport::XmlEscapeModel;
using TestSupport::XmlUnescapeModel;

std::vector<std::string> Parts(const char* pcText, char cSeparator)
{
    Zov_TListDoubleLinked<Zov_String> kList = StringOperations::TokenizeString(FromUTF8(pcText), cSeparator);
    std::vector<std::string> kParts;
    Zov_String kPart;
    for (bool bMore = kList.GetFirst(kPart); bMore; bMore = kList.GetNext(kPart))
    {
        kParts.push_back(ToStd(kPart));
    }
    return kParts;
}

// The work a piece of code does, counted rather than timed: the blocks it
// allocates and their bytes. A form that rebuilds the text once per entity or
// match allocates once per entity (or once per growth of a buffer, which
// still grows with the length), so its counts give it away on any machine,
// however busy. The allocator's hooks exist in the AddressSanitizer builds
// the tests run in.
struct StringOpsWork
{
    size_t tAllocations = 0;
    size_t tBytes = 0;
};

thread_local StringOpsWork* t_pkStringOpsWork = nullptr;

void StringOpsOnAllocation(const volatile void* /*pvBlock*/, size_t tSize)
{
    if (t_pkStringOpsWork != nullptr)
    {
        ++t_pkStringOpsWork->tAllocations;
        t_pkStringOpsWork->tBytes += tSize;
    }
}

void StringOpsOnFree(const volatile void* /*pvBlock*/)
{
}

bool StringOpsCanCount()
{
    static const bool s_bInstalled =
        &__sanitizer_install_malloc_and_free_hooks != nullptr &&
        __sanitizer_install_malloc_and_free_hooks(StringOpsOnAllocation, StringOpsOnFree) > 0;
    return s_bInstalled;
}

template <class tWork>
StringOpsWork StringOpsCount(tWork kWork)
{
    StringOpsWork kCounted;
    t_pkStringOpsWork = &kCounted;
    kWork();
    t_pkStringOpsWork = nullptr;
    return kCounted;
}

// The work of escaping and then unescaping a text of uiUnits copies of the
// unit (each one an entity when escaped); checks the round trip.
StringOpsWork StringOpsEscapeRoundTrip(unsigned int uiUnits, unsigned short uwUnit)
{
    Zov_String kText = FromUnits(std::vector<unsigned short>(uiUnits, uwUnit));
    const Zov_String kOriginal(kText);
    const StringOpsWork kWork = StringOpsCount([&kText] {
        StringOperations::EscapeXML(kText);
        StringOperations::UnescapeXML(kText);
    });
    EXPECT_TRUE(kText == kOriginal);
    return kWork;
}
} // namespace

TEST(StringOperations, ReplaceCharacters)
{
    const struct
    {
        const char* pcText;
        unsigned int uiPos;
        unsigned int uiLen;
        const char* pcReplacement;
        const char* pcResult;
    } akCases[] = {
        {"hello", 1, 3, "ipp", "hippo"},
        {"hello", 5, 1, "x", "hello"},         // position at the end
        {"hello", 99, 1, "x", "hello"},
        {"hello", 3, 10, "p", "help"},         // range past the end replaces the rest
        {"hello", 3, 0xFFFFFFFFu, "p", "help"}, // position + length would wrap
        {"hello", 0, 0, ">", ">hello"},        // length 0 inserts
        {"hello", 0, 5, "", ""},
        {"hello", 0, 2, "", "llo"},
        {"hello", 4, 1, "", "hell"},
        {"", 0, 1, "x", ""},                   // empty text is left alone
        {"h\xC3\xA9llo", 1, 1, "\xE2\x82\xAC", "h\xE2\x82\xAcllo"},
    };
    for (const auto& rkCase : akCases)
    {
        Zov_String kText = FromUTF8(rkCase.pcText);
        StringOperations::ReplaceCharacters(kText, rkCase.uiPos, rkCase.uiLen, FromUTF8(rkCase.pcReplacement));
        EXPECT_EQ(ToStd(kText), rkCase.pcResult)
            << rkCase.pcText << " at " << rkCase.uiPos << " len " << rkCase.uiLen;
    }

    Zov_String kNoStorage;
    StringOperations::ReplaceCharacters(kNoStorage, 0, 1, FromUTF8("x"));
    EXPECT_TRUE(kNoStorage.IsEmpty());
}

TEST(StringOperations, ReplaceCharactersWithItself)
{
    Zov_String kText = FromUTF8("abc");
    StringOperations::ReplaceCharacters(kText, 1, 1, kText);
    EXPECT_EQ(ToStd(kText), "aabcc");
}

TEST(StringOperations, ReplaceAll)
{
    const struct
    {
        const char* pcText;
        const char* pcSearch;
        const char* pcReplacement;
        const char* pcResult;
    } akCases[] = {
        {"aaa", "aa", "b", "ba"},
        {"aaa", "a", "aa", "aaaaaa"}, // inserted text is not searched again
        {"abcabc", "b", "", "acac"},
        {"abc", "", "x", "abc"},      // empty search text changes nothing
        {"abc", "abcd", "x", "abc"},
        {"", "a", "x", ""},
        {"path\\nline\\n", "\\n", "\n", "path\nline\n"},
        {"xyz", "xyz", "", ""},
    };
    for (const auto& rkCase : akCases)
    {
        Zov_String kText = FromUTF8(rkCase.pcText);
        StringOperations::ReplaceAll(kText, FromUTF8(rkCase.pcSearch), FromUTF8(rkCase.pcReplacement));
        EXPECT_EQ(ToStd(kText), rkCase.pcResult) << rkCase.pcText << " / " << rkCase.pcSearch;
    }

    Zov_String kText = FromUTF8("abc");
    StringOperations::ReplaceAll(kText, Zov_String(), FromUTF8("x"));
    EXPECT_EQ(ToStd(kText), "abc");
}

TEST(StringOperations, ReplaceAllWithAliasedArguments)
{
    Zov_String kText = FromUTF8("abc");
    StringOperations::ReplaceAll(kText, kText, FromUTF8("x"));
    EXPECT_EQ(ToStd(kText), "x");

    kText = FromUTF8("ab");
    StringOperations::ReplaceAll(kText, FromUTF8("b"), kText);
    EXPECT_EQ(ToStd(kText), "aab");
}

TEST(StringOperations, EscapeXML)
{
    const struct
    {
        const char* pcPlain;
        const char* pcEscaped;
    } akCases[] = {
        {"a<b & 'c'", "a&lt;b &amp; &apos;c&apos;"},
        {"\"x\" > y", "&quot;x&quot; &gt; y"},
        {"one\\ntwo", "one&#10;two"},    // the escaped line break
        {"one\ntwo", "one\ntwo"},        // a real line feed stays
        {"&lt;", "&amp;lt;"},            // text that looks escaped is escaped again
        {"&#10;", "&amp;#10;"},          // ... also the escaped line break itself
        {"\\", "\\"},
        {"\xC3\xA9\xE2\x82\xAC", "\xC3\xA9\xE2\x82\xAC"},
        {"", ""},
    };
    for (const auto& rkCase : akCases)
    {
        Zov_String kText = FromUTF8(rkCase.pcPlain);
        StringOperations::EscapeXML(kText);
        EXPECT_EQ(ToStd(kText), rkCase.pcEscaped);
        StringOperations::UnescapeXML(kText);
        EXPECT_EQ(ToStd(kText), rkCase.pcPlain) << "round trip of " << rkCase.pcPlain;
    }
}

TEST(StringOperations, UnescapeXMLDecodesOneLevelOnly)
{
    const struct
    {
        const char* pcEscaped;
        const char* pcResult;
    } akCases[] = {
        {"&amp;lt;", "&lt;"},
        {"&amp;amp;", "&amp;"},
        {"&amp;#10;", "&#10;"},
        {"&#10;", "\\n"},           // backslash and 'n', not a line feed
        {"&#9;&#x41;&nbsp;", "&#9;&#x41;&nbsp;"}, // other references stay
        {"&amp", "&amp"},
        {"&quot;&apos;&gt;&lt;&amp;", "\"'><&"},
    };
    for (const auto& rkCase : akCases)
    {
        Zov_String kText = FromUTF8(rkCase.pcEscaped);
        StringOperations::UnescapeXML(kText);
        EXPECT_EQ(ToStd(kText), rkCase.pcResult) << rkCase.pcEscaped;
    }
}

TEST(StringOperations, TokenizeString)
{
    using Strings = std::vector<std::string>;
    EXPECT_EQ(Parts("a,b,,c,", ','), (Strings{"a", "b", "", "c", ""}));
    EXPECT_EQ(Parts(",a", ','), (Strings{"", "a"}));
    EXPECT_EQ(Parts(",", ','), (Strings{"", ""}));
    EXPECT_EQ(Parts("abc", ','), (Strings{"abc"}));
    EXPECT_EQ(Parts("", ','), (Strings{""}));
    EXPECT_EQ(Parts("line 1\nline 2\n\nend", '\n'), (Strings{"line 1", "line 2", "", "end"}));

    // Without storage the text is empty as well.
    Zov_TListDoubleLinked<Zov_String> kList = StringOperations::TokenizeString(Zov_String(), ',');
    ASSERT_EQ(kList.GetQuantity(), 1u);
    Zov_String kPart;
    ASSERT_TRUE(kList.GetFirst(kPart));
    EXPECT_TRUE(kPart.IsEmpty());
}

TEST(StringOperations, TokenizeStringComparesTheSeparatorUnsigned)
{
    using Strings = std::vector<std::string>;
    // 0xE9 as a (possibly signed) char matches the code unit U+00E9 ...
    EXPECT_EQ(Parts("x\xC3\xA9y", static_cast<char>(0xE9)), (Strings{"x", "y"}));
    // ... and a code unit above 255 never matches, even when its low byte does.
    EXPECT_EQ(Parts("x\xC4\xAC" "y", ','), (Strings{"x\xC4\xAC" "y"})); // U+012C
}

// Units XML 1.0 cannot carry (C0 controls other than tab, line feed and
// carriage return; U+FFFE; U+FFFF) become references to private-use
// stand-ins, "&#xF7" and the unit's low byte, and come back unchanged.
TEST(StringOperations, CharactersXMLCannotCarryBecomeStandInsAndComeBack)
{
    for (unsigned int uiUnit = 1; uiUnit < 0x10000; ++uiUnit)
    {
        const bool bForbidden = (uiUnit < 0x20 && uiUnit != 9 && uiUnit != 10 && uiUnit != 13) || uiUnit >= 0xFFFE;
        if (!bForbidden && uiUnit != 9 && uiUnit != 0xFFFD && uiUnit != 0xF701)
        {
            continue;
        }
        const std::vector<unsigned short> kUnits = {'a', static_cast<unsigned short>(uiUnit), 'b'};
        Zov_String kText = FromUnits(kUnits);
        StringOperations::EscapeXML(kText);
        char acStandIn[16];
        std::snprintf(acStandIn, sizeof acStandIn, "a&#xF7%02X;b", uiUnit & 0xFFu);
        if (bForbidden)
        {
            EXPECT_EQ(ToStd(kText), acStandIn) << "unit " << uiUnit;
        }
        else
        {
            EXPECT_TRUE(kText == FromUnits(kUnits)) << "unit " << uiUnit << " stays as it is";
        }
        StringOperations::UnescapeXML(kText);
        EXPECT_TRUE(kText == FromUnits(kUnits)) << "round trip of unit " << uiUnit;
    }

    // Only the stand-ins the escaping produces are decoded; look-alikes and a
    // stand-in escaped as text stay as they are.
    const char* apcKept[] = {"&#xF709;", "&#xF70A;", "&#xF70D;", "&#xF720;", "&#xF700;", "&#xF7FD;",
                             "&#xf701;", "&#xF7a1;", "&#xF701",  "&#xF7",    "&#xF70G;", "&#x1;"};
    for (const char* pcKept : apcKept)
    {
        Zov_String kText = FromUTF8(pcKept);
        StringOperations::UnescapeXML(kText);
        EXPECT_EQ(ToStd(kText), pcKept);
    }
    Zov_String kEscapedStandIn = FromUTF8("&#xF701;");
    StringOperations::EscapeXML(kEscapedStandIn);
    EXPECT_EQ(ToStd(kEscapedStandIn), "&amp;#xF701;");
    StringOperations::UnescapeXML(kEscapedStandIn);
    EXPECT_EQ(ToStd(kEscapedStandIn), "&#xF701;");
}

// The one-pass forms equal the six ReplaceAll passes they replace, on random
// texts dense in entity fragments.
TEST(StringOperations, OnePassEscapingEqualsTheReplacementPasses)
{
    const char acAlphabet[] = "&<>'\"\\n;#10ltgqupomsa x";
    std::mt19937 kRng(1111);
    for (int i = 0; i < 2000; ++i)
    {
        std::string kPlain;
        const unsigned int uiLength = kRng() % 24;
        for (unsigned int k = 0; k < uiLength; ++k)
        {
            kPlain += acAlphabet[kRng() % (sizeof acAlphabet - 1)];
        }
        Zov_String kOnePass = FromUTF8(kPlain.c_str());
        Zov_String kModel = FromUTF8(kPlain.c_str());
        StringOperations::EscapeXML(kOnePass);
        XmlEscapeModel(kModel);
        ASSERT_EQ(ToStd(kOnePass), ToStd(kModel)) << "escaping " << kPlain;
        kOnePass = FromUTF8(kPlain.c_str());
        kModel = FromUTF8(kPlain.c_str());
        StringOperations::UnescapeXML(kOnePass);
        XmlUnescapeModel(kModel);
        ASSERT_EQ(ToStd(kOnePass), ToStd(kModel)) << "unescaping " << kPlain;
    }
}

// Escaping and unescaping a 1 MB value of markup is linear in its length:
// a fixed number of buffers, each a fixed multiple of the text (an entity is
// at most 8 units), for 64 K units as for 16 times that. (The quadratic form
// took minutes; bench_text gives the times.)
TEST(StringOperations, EscapingAndUnescapingAreLinearInTheLength)
{
    if (!StringOpsCanCount())
    {
        GTEST_SKIP() << "counting allocations needs the AddressSanitizer's hooks";
    }
    const unsigned int uiLarge = 1u << 20; // a 1 MB value of one-byte characters
    for (const unsigned short uwUnit : {static_cast<unsigned short>('<'), static_cast<unsigned short>(1)})
    {
        const StringOpsWork kSmall = StringOpsEscapeRoundTrip(uiLarge / 16, uwUnit);
        const StringOpsWork kLarge = StringOpsEscapeRoundTrip(uiLarge, uwUnit);
        EXPECT_GT(kLarge.tAllocations, 0u) << "unit " << uwUnit << ": nothing counted";
        EXPECT_LE(kLarge.tAllocations, 4u) << "unit " << uwUnit;
        EXPECT_EQ(kSmall.tAllocations, kLarge.tAllocations) << "unit " << uwUnit;
        EXPECT_LE(kLarge.tBytes, 3 * 2 * 8 * size_t{uiLarge}) << "unit " << uwUnit;
        EXPECT_LE(kLarge.tBytes, 16 * kSmall.tBytes) << "unit " << uwUnit;
    }
}

// Replacing every one of a million matches builds the text once, not once per
// match (which took minutes): the same few allocations as for one match, and
// bytes of the order of the result.
TEST(StringOperations, ReplaceAllOfAMillionMatchesIsLinear)
{
    if (!StringOpsCanCount())
    {
        GTEST_SKIP() << "counting allocations needs the AddressSanitizer's hooks";
    }
    const Zov_String kSearch = FromUTF8("a"), kReplacement = FromUTF8("bc");
    Zov_String kOne = FromUTF8("xxax");
    const StringOpsWork kOneMatch =
        StringOpsCount([&] { StringOperations::ReplaceAll(kOne, kSearch, kReplacement); });
    EXPECT_EQ(ToStd(kOne), "xxbcx");

    Zov_String kText = FromUnits(std::vector<unsigned short>(1u << 20, 'a'));
    const StringOpsWork kMillion =
        StringOpsCount([&] { StringOperations::ReplaceAll(kText, kSearch, kReplacement); });
    ASSERT_EQ(kText.GetLength(), 2u << 20);
    EXPECT_EQ(kText.GetInternalUTF16()[0], 'b');
    EXPECT_EQ(kText.GetInternalUTF16()[(2u << 20) - 1], 'c');
    EXPECT_LE(kMillion.tAllocations, kOneMatch.tAllocations);
    EXPECT_LE(kMillion.tBytes, 2 * 2 * (2u << 20) + 256);
}
