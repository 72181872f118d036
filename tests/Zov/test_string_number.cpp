// Zov_String: number texts out (checked against the C library's printf) and
// in (checked against strtol / strtof), with refusal of values the target
// type cannot hold.
#include <gtest/gtest.h>

#include <cfloat>
#include <cstdarg>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "Zov_String.h"

namespace {

// Builds a narrow std::string by cutting each UTF-16 unit down to a char. It is only meaningful
// for ASCII output such as digits, signs, points and the boundary message. The loop runs to
// GetLength rather than stopping at a terminator.
std::string StringNumberText(const Zov_String& kString) {
  std::string kText;
  const unsigned short* pwc = kString.GetInternalUTF16();
  for (Zov_UInt i = 0; i < kString.GetLength(); ++i) kText += static_cast<char>(pwc[i]);
  return kText;
}

// The format attribute lets GCC and Clang check each call's variadic arguments against its printf
// format string.
std::string CFormat(const char* pcFormat, ...) __attribute__((format(printf, 1, 2)));
std::string CFormat(const char* pcFormat, ...) {
  // 128 bytes holds every text formatted here; "%.6f" of 3.4e38 is under 50 characters. vsnprintf
  // truncates and terminates instead of writing past the buffer.
  char acBuffer[128];
  va_list args;
  va_start(args, pcFormat);
  std::vsnprintf(acBuffer, sizeof(acBuffer), pcFormat, args);
  va_end(args);
  return acBuffer;
}

// Expected text for floats the constructor refuses. It is compared literally, so it must match the
// library's message character for character.
const char* const kBoundaryText = "Number not within boundary ]-3.402E38,3.402E38[";

}  // namespace

TEST(ZovStringNumber, IntegersFormatLikeTheCLibrary) {
  // Covers zero, both signs and INT_MIN, whose magnitude cannot be negated within int.
  for (int i : {0, 1, -1, 42, -42, 1000000, INT_MAX, INT_MIN}) {
    EXPECT_EQ(StringNumberText(Zov_String(i)), CFormat("%d", i));
  }
  for (unsigned int ui : {0u, 7u, 4000000000u, UINT_MAX}) {
    EXPECT_EQ(StringNumberText(Zov_String(ui)), CFormat("%u", ui));
  }
  Zov_String kString;
  // FromInt(-12) writes "-12", three UTF-16 units of two bytes each, hence 6. FromUInt(12345u)
  // writes five units, hence 10.
  EXPECT_EQ(kString.FromInt(-12), 6u) << "returns the byte size";
  EXPECT_EQ(kString.FromUInt(12345u), 10u);
}

TEST(ZovStringNumber, FloatsFormatLikeTheCLibraryWithAtMostSixDecimals) {
  struct Case {
    float fValue;
    unsigned char ubDecimals;
  };
  const Case kCases[] = {
      {0.0f, 2},      {3.5f, 1},       {-3.5f, 0},      {1.23456789f, 9}, {1.23456789f, 6},
      {0.125f, 2},    {-0.001f, 3},    {999999.9f, 1},  {1e9f, 2},        {1e10f, 2},
      {-1e10f, 2},    {4.2e20f, 0},    {3.4e38f, 6},    {-3.4e38f, 6},    {3.4019e38f, 6},
      {1e-7f, 6},     {123.456f, 255},
  };
  for (const Case& kCase : kCases) {
    // The expected precision is the requested decimals clamped to 6. For example, 9 decimals on
    // 1.23456789f is compared against "%.6f", giving "1.234568", and 255 also becomes 6.
    const int iPrecision = kCase.ubDecimals < 6 ? kCase.ubDecimals : 6;
    // The float is widened to double because %f takes a double. The widening is exact, so both
    // sides format the same value.
    EXPECT_EQ(StringNumberText(Zov_String(kCase.fValue, kCase.ubDecimals)),
              CFormat("%.*f", iPrecision, static_cast<double>(kCase.fValue)))
        << kCase.fValue << " with " << int(kCase.ubDecimals);
  }
  // Large values keep their digits (no empty text).
  EXPECT_EQ(StringNumberText(Zov_String(1e10f, 2)), "10000000000.00");
  EXPECT_EQ(StringNumberText(Zov_String(1.23456789f, 9)), "1.234568");

  // 3.4025e38 lies past the ±3.402E38 boundary yet inside float range. FLT_MAX and the infinities
  // must also give the message rather than digits.
  for (float fOutside : {3.4025e38f, -3.4025e38f, FLT_MAX, -FLT_MAX, INFINITY, -INFINITY}) {
    EXPECT_EQ(StringNumberText(Zov_String(fOutside, 2)), kBoundaryText) << fOutside;
  }
}

TEST(ZovStringNumber, PointerTextKeepsTheFullWidth) {
  // The address fills every byte of the pointer, so losing the upper half on a 64-bit target would
  // change the value read back.
  const uintptr_t uiAddress = (sizeof(void*) == 8) ? static_cast<uintptr_t>(0x123456789ABCDEF0ull) : 0x89ABCDEFu;
  const void* pvPointer = reinterpret_cast<const void*>(uiAddress);
  const std::string kText = StringNumberText(Zov_String(pvPointer));
  // Read the hexadecimal digits back, whatever prefix or padding is used.
  size_t tStart = kText.find_first_not_of("0xX");
  ASSERT_NE(tStart, std::string::npos) << kText;
  EXPECT_EQ(std::strtoull(kText.c_str() + tStart, nullptr, 16), static_cast<unsigned long long>(uiAddress))
      << kText;
}

TEST(ZovStringNumber, ToIntAcceptsOnlyDecimalsInRange) {
  struct Case {
    const char* pcText;
    bool bResult;
    int iValue;
  };
  // Each row gives the text, the expected result and the value left in the out-parameter. Refused
  // texts still leave what was read before stopping: "2147483648" leaves 214748364 because the
  // last digit would overflow, and "12a" leaves 12. Empty, blank and lone "-" texts succeed with
  // 0.
  const Case kCases[] = {
      {" -42", true, -42},
      {"\t+17", true, 17},
      {"0", true, 0},
      {"007", true, 7},
      {"2147483647", true, INT_MAX},
      {"-2147483648", true, INT_MIN},
      {"12a", false, 12},
      {"12 ", false, 12},
      {"2147483648", false, 214748364},
      {"-2147483649", false, -214748364},
      {"4294967296", false, 429496729},
      {"99999999999999999999", false, 999999999},
      {"-99999999999999999999", false, -999999999},
      {"0x10", false, 0},
      {"1.5", false, 1},
      {"", true, 0},
      {"  ", true, 0},
      {"-", true, 0},
  };
  for (const Case& kCase : kCases) {
    // The seed value 12345 shows that every row, accepted or refused, writes the out-parameter.
    int iValue = 12345;
    EXPECT_EQ(Zov_String(kCase.pcText).ToInt(iValue), kCase.bResult) << '"' << kCase.pcText << '"';
    EXPECT_EQ(iValue, kCase.iValue) << '"' << kCase.pcText << '"';
  }
  int iValue = 5;
  // A string without storage is refused but still sets the value to 0.
  EXPECT_FALSE(Zov_String().ToInt(iValue));
  EXPECT_EQ(iValue, 0);
}

// Random integers through text and back, and through the C library's strtol.
TEST(ZovStringNumber, IntegerTextRoundTrip) {
  std::mt19937 kRandom(1234);
  std::uniform_int_distribution<int> kAny(INT_MIN, INT_MAX);
  for (int i = 0; i < 2000; ++i) {
    // Uniform draws are mostly nine or ten digits long. Shifting by i % 31 in the second half adds
    // numbers of every shorter length.
    const int iNumber = (i < 1000) ? kAny(kRandom) : (kAny(kRandom) >> (i % 31));
    const Zov_String kText(iNumber);
    int iBack = 0;
    ASSERT_TRUE(kText.ToInt(iBack)) << StringNumberText(kText);
    ASSERT_EQ(iBack, iNumber);
    // Checks that the text is plain decimal that strtol reads as the same number.
    ASSERT_EQ(std::strtol(StringNumberText(kText).c_str(), nullptr, 10), iNumber);
  }
}

TEST(ZovStringNumber, ToFloatParsesDecimalsWithPointOrComma) {
  struct Case {
    const char* pcText;
    bool bResult;
    float fValue;
  };
  // Comma and point both work as the decimal separator. Exponents, trailing letters, a second
  // point and "inf" are refused, leaving the value listed in the row; for example, "1.2.3" leaves
  // 1.2, the part read before the second point.
  const Case kCases[] = {
      {"3,5", true, 3.5f},       {"3.5", true, 3.5f},     {" -0.25", true, -0.25f}, {"+2", true, 2.0f},
      {"1e3", false, 1.0f},      {"-1e3", false, 1.0f},   {"1.5x", false, 1.5f},    {"", true, 0.0f},
      {".5", true, 0.5f},        {"7.", true, 7.0f},      {"1.2.3", false, 1.2f},   {"inf", false, 0.0f},
  };
  for (const Case& kCase : kCases) {
    // Starting from 99 shows that each row writes the out-parameter.
    float fValue = 99.0f;
    EXPECT_EQ(Zov_String(kCase.pcText).ToFloat(fValue), kCase.bResult) << kCase.pcText;
    EXPECT_FLOAT_EQ(fValue, kCase.fValue) << kCase.pcText;
  }
  float fValue = 1.0f;
  EXPECT_FALSE(Zov_String().ToFloat(fValue));
  EXPECT_EQ(fValue, 0.0f);
}

TEST(ZovStringNumber, ToFloatRefusesValuesBeyondTheFloatRange) {
  // "1" followed by 38 zeros is 1e38, below FLT_MAX of about 3.40e38, so it is accepted. The 1e-5
  // relative margin allows for digit-by-digit accumulation error.
  const std::string kDigits38 = "1" + std::string(38, '0');  // 1e38
  float fValue = 0.0f;
  EXPECT_TRUE(Zov_String(kDigits38.c_str()).ToFloat(fValue));
  EXPECT_NEAR(fValue, 1e38f, 1e38f * 1e-5f);

  // 1e39, a 60-digit negative and 400 sevens with a fraction all exceed float range. The isfinite
  // check requires the refusal to happen before an infinity is stored.
  for (const std::string& kTooLarge : {"1" + std::string(39, '0'), "-" + std::string(60, '9'),
                                       std::string(400, '7') + ".5"}) {
    fValue = 0.0f;
    EXPECT_FALSE(Zov_String(kTooLarge.c_str()).ToFloat(fValue)) << kTooLarge;
    EXPECT_TRUE(std::isfinite(fValue)) << kTooLarge;
  }
}

// Float texts written with up to 6 decimals read back close to the C
// library's reading of the same text (single-precision accumulation may
// differ from correct rounding by a few units in the last place).
TEST(ZovStringNumber, FloatTextRoundTrip) {
  std::mt19937 kRandom(99);
  // Values within ±1e6 keep texts short, and i % 7 cycles the decimals through 0 to 6.
  std::uniform_real_distribution<float> kAny(-1e6f, 1e6f);
  for (int i = 0; i < 500; ++i) {
    const float fNumber = kAny(kRandom);
    const Zov_String kText(fNumber, static_cast<unsigned char>(i % 7));
    float fBack = 0.0f;
    ASSERT_TRUE(kText.ToFloat(fBack)) << StringNumberText(kText);
    const float fLibrary = std::strtof(StringNumberText(kText).c_str(), nullptr);
    // The tolerance is four float epsilons relative to the library's value. The 1e-6 absolute term
    // lets values near zero pass, where the relative term vanishes.
    ASSERT_NEAR(fBack, fLibrary, std::fabs(fLibrary) * 4 * FLT_EPSILON + 1e-6f) << StringNumberText(kText);
  }
}
