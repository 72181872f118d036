/*
 * These tests check CGUIBase64 against its alphabet, the standard test vectors and random bytes in
 * both directions. Helper functions size heap buffers exactly, so a write past the end shows up
 * under the address sanitizer. Decode is tested on missing or trailing padding, characters it must
 * refuse, output buffers that are too small and null pointers. Encode is tested on its need for
 * room for a terminating zero and on refusing without touching the buffer.
 */
#include "GUIBase64.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace
{
// A character's position in this string is its 6-bit value, from 'A' = 0 to '/' = 63.
const std::string ckAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Encodes into a heap buffer of exactly uiBufLen bytes, so the address
// sanitizer reports any write past its end.
bool EncodeExact(const std::string& kIn, unsigned int uiBufLen, std::string& rkOut)
{
    std::vector<char> kBuf(uiBufLen);
    const unsigned char* pubIn = reinterpret_cast<const unsigned char*>(kIn.data());
    // A zero length passes an explicit null buffer rather than whatever data() returns for an
    // empty vector.
    char* pcResult = CGUIBase64::Encode(uiBufLen ? kBuf.data() : nullptr, uiBufLen, pubIn,
                                        static_cast<unsigned int>(kIn.size()));
    if (pcResult == nullptr)
    {
        return false;
    }
    EXPECT_EQ(pcResult, kBuf.data());
    // assign stops at the terminating zero, so a result without one would read past the buffer.
    rkOut.assign(pcResult);
    return true;
}

int DecodeExact(const char* pcIn, unsigned int uiBufLen, std::string& rkOut)
{
    // At least one byte is allocated, so data() always points somewhere, but Decode is told the
    // real uiBufLen. A result of -1 leaves the output empty.
    std::vector<unsigned char> kBuf(uiBufLen ? uiBufLen : 1);
    const int iResult = CGUIBase64::Decode(kBuf.data(), uiBufLen, pcIn);
    rkOut.assign(reinterpret_cast<const char*>(kBuf.data()), iResult > 0 ? iResult : 0);
    return iResult;
}
} // namespace

TEST(GUIBase64, MapMatchesTheAlphabet)
{
    // The range from '+' (43) to 'z' covers every alphabet character. sc_map is indexed from '+'
    // and holds 255 for each non-alphabet character in between. For example, '/' sits at index 4
    // and holds 63.
    for (int c = '+'; c <= 'z'; ++c)
    {
        const size_t uiPos = ckAlphabet.find(static_cast<char>(c));
        const unsigned int uiExpected = (uiPos == std::string::npos) ? 255u : static_cast<unsigned int>(uiPos);
        EXPECT_EQ(CGUIBase64::sc_map[c - '+'], uiExpected) << "character " << static_cast<char>(c);
    }
}

TEST(GUIBase64, Rfc4648VectorsBothWays)
{
    const struct
    {
        const char* pcPlain;
        const char* pcEncoded;
    } akCases[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& rkCase : akCases)
    {
        const std::string kPlain(rkCase.pcPlain);
        const unsigned int uiTextLen = static_cast<unsigned int>(std::strlen(rkCase.pcEncoded));
        std::string kEncoded;
        // One byte more than the encoded text, for the terminator: "f" becomes "Zg==" and needs 5.
        ASSERT_TRUE(EncodeExact(kPlain, uiTextLen + 1, kEncoded)) << kPlain;
        EXPECT_EQ(kEncoded, rkCase.pcEncoded);

        std::string kDecoded;
        // The decode buffer is exactly the plain length, down to 0 bytes for the empty case.
        EXPECT_EQ(DecodeExact(rkCase.pcEncoded, static_cast<unsigned int>(kPlain.size()), kDecoded),
                  static_cast<int>(kPlain.size()))
            << rkCase.pcEncoded;
        EXPECT_EQ(kDecoded, kPlain);
    }
}

TEST(GUIBase64, RandomBytesRoundTrip)
{
    std::mt19937 kRandom(1234);
    for (unsigned int uiLen = 0; uiLen < 70; ++uiLen)
    {
        std::string kPlain(uiLen, '\0');
        for (char& c : kPlain)
        {
            c = static_cast<char>(kRandom() & 0xFF);
        }
        std::string kEncoded;
        // uiLen * 4 / 3 + 12 is more than the encoded length plus the terminator for every uiLen
        // tested.
        ASSERT_TRUE(EncodeExact(kPlain, uiLen * 4 / 3 + 12, kEncoded));
        // Each started group of 3 bytes gives 4 characters. For example, 5 bytes give (5 + 2) / 3
        // * 4 = 8, like "fooba" and "Zm9vYmE=".
        ASSERT_EQ(kEncoded.size(), (uiLen + 2) / 3 * 4);
        ASSERT_EQ(kEncoded.find_first_not_of(ckAlphabet + "="), std::string::npos);
        std::string kDecoded;
        ASSERT_EQ(DecodeExact(kEncoded.c_str(), uiLen, kDecoded), static_cast<int>(uiLen));
        EXPECT_EQ(kDecoded, kPlain);
    }
}

TEST(GUIBase64, DecodePartialGroups)
{
    std::string kOut;
    EXPECT_EQ(DecodeExact("Zm9v", 16, kOut), 3);
    EXPECT_EQ(DecodeExact("Zm8=", 16, kOut), 2);
    EXPECT_EQ(kOut, "fo");
    // Fill characters may be missing; a lone last character yields nothing.
    EXPECT_EQ(DecodeExact("Zm8", 16, kOut), 2);
    EXPECT_EQ(DecodeExact("Zm9vY", 16, kOut), 3);
    EXPECT_EQ(kOut, "foo");
    // Nothing after the first "=" is read, not even invalid characters.
    EXPECT_EQ(DecodeExact("Zg==Zm9v", 16, kOut), 1);
    EXPECT_EQ(DecodeExact("Zg=!", 16, kOut), 1);
    EXPECT_EQ(DecodeExact("=", 16, kOut), 0);
}

TEST(GUIBase64, DecodeRefusesInvalidText)
{
    const char* apcInvalid[] = {
        " Zm9v", "Zm 9v", "Zm9v\n", "Zm9v\r\n", "Zm\t9v", // separators are not skipped
        "Zm-v", "Zm_v",                                   // URL-safe alphabet
        "Zm9!", "Zm9{", "Zm9@", "Zm9[", "Zm9`", "Zm9:",   // outside or inside the mapped range
        "Zm9\x80", "Zm9\xff",                             // bytes above 127
    };
    for (const char* pcIn : apcInvalid)
    {
        std::string kOut;
        EXPECT_EQ(DecodeExact(pcIn, 16, kOut), -1) << pcIn;
    }
}

TEST(GUIBase64, DecodeKeepsBytesStoredBeforeAnInvalidCharacter)
{
    unsigned char aubBuf[8] = {0};
    // The six bytes from "Zm9vYmFy" are stored before the '*' is met; the call still returns -1.
    EXPECT_EQ(CGUIBase64::Decode(aubBuf, sizeof(aubBuf), "Zm9vYmFy*"), -1);
    EXPECT_EQ(std::memcmp(aubBuf, "foobar", 6), 0);
}

TEST(GUIBase64, DecodeNeverWritesPastTheBuffer)
{
    // Exact-size heap buffers let the address sanitizer catch an overrun.
    std::string kOut;
    // With room for one byte, only "f" of "foo" is written.
    EXPECT_EQ(DecodeExact("Zm9v", 1, kOut), 1);
    EXPECT_EQ(kOut, "f");
    EXPECT_EQ(DecodeExact("Zm9vYmFy", 4, kOut), 4);
    EXPECT_EQ(kOut, "foob");

    unsigned char aubBuf[4] = {0xAA, 0xAA, 0xAA, 0xAA};
    // A zero length writes nothing and returns 0, even for valid text.
    EXPECT_EQ(CGUIBase64::Decode(aubBuf, 0, "Zm9v"), 0);
    EXPECT_EQ(aubBuf[0], 0xAA);
    EXPECT_EQ(CGUIBase64::Decode(aubBuf, 2, "Zm9v"), 2);
    EXPECT_EQ(aubBuf[2], 0xAA);
    // An invalid character after the buffer filled up is still reported.
    EXPECT_EQ(CGUIBase64::Decode(aubBuf, 2, "Zm9v Zm9v"), -1);
}

TEST(GUIBase64, DecodeRefusesNullPointers)
{
    unsigned char aubBuf[4];
    EXPECT_EQ(CGUIBase64::Decode(aubBuf, sizeof(aubBuf), nullptr), -1);
    EXPECT_EQ(CGUIBase64::Decode(nullptr, 4, "Zm9v"), -1);
}

TEST(GUIBase64, EncodeNeedsRoomForTheTerminator)
{
    std::string kOut;
    // Two bytes give three characters and one "=": 4 characters plus 0 byte.
    EXPECT_FALSE(EncodeExact("fo", 4, kOut));
    ASSERT_TRUE(EncodeExact("fo", 5, kOut));
    EXPECT_EQ(kOut, "Zm8=");
    // "foobar" encodes to 8 characters, so it needs 9 bytes.
    EXPECT_FALSE(EncodeExact("foobar", 8, kOut));
    EXPECT_FALSE(EncodeExact("foobar", 3, kOut));
    // No input still writes the terminator.
    EXPECT_FALSE(EncodeExact("", 0, kOut));
    ASSERT_TRUE(EncodeExact("", 1, kOut));
    EXPECT_EQ(kOut, "");
}

TEST(GUIBase64, EncodeRefusesWithoutWriting)
{
    char acBuf[16];
    std::memset(acBuf, 'x', sizeof(acBuf));
    const unsigned char aubIn[3] = {'f', 'o', 'o'};
    // "foo" needs 4 characters plus the terminator, so 4 bytes are refused.
    EXPECT_EQ(CGUIBase64::Encode(acBuf, 4, aubIn, 3), nullptr);
    EXPECT_EQ(CGUIBase64::Encode(nullptr, 16, aubIn, 3), nullptr);
    EXPECT_EQ(CGUIBase64::Encode(acBuf, 16, nullptr, 3), nullptr);
    // Lengths from 0x3FFFFFFF up are refused before the input is touched.
    EXPECT_EQ(CGUIBase64::Encode(acBuf, 0xFFFFFFFFu, aubIn, 0x3FFFFFFFu), nullptr);
    EXPECT_EQ(CGUIBase64::Encode(acBuf, 0xFFFFFFFFu, aubIn, 0xFFFFFFFFu), nullptr);
    // None of the refused calls above wrote into acBuf.
    for (char c : acBuf)
    {
        EXPECT_EQ(c, 'x');
    }
}
