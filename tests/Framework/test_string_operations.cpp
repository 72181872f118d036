#include "StringOperations.h"

#include "ZovStringText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using TestSupport::FromUTF8;
using TestSupport::ToStd;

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
