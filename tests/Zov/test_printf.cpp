// Formatted output and input engines of the core library.
//
// The oracle is the C library: every case of the comparison tables runs the
// same format and arguments through Zov_snprintf / Zov_sscanf and through the
// C library's snprintf / sscanf at test time. What the engine does on purpose
// differently from the C library is listed in tables of its own, each row
// naming what the C library prints instead (and checking that it does).
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <tuple>

#include "Zov_Printf.h"

namespace {

struct Printed {
  std::string text;
  int ret;
};

template <typename... A>
Printed Ours(const char* fmt, A... args) {
  char buf[1024];
  std::memset(buf, 0x55, sizeof buf);
  const int r = Zov_snprintf(buf, sizeof buf, fmt, args...);
  return {buf, r};
}

template <typename... A>
Printed Libc(const char* fmt, A... args) {
  char buf[1024];
  // The format is the case under test (a literal of the caller's), also
  // one without arguments.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-security"
  const int r = std::snprintf(buf, sizeof buf, fmt, args...);
#pragma GCC diagnostic pop
  return {buf, r};
}

template <typename... A>
void ExpectLikeLibc(int line, const char* fmt, A... args) {
  const Printed o = Ours(fmt, args...);
  const Printed c = Libc(fmt, args...);
  EXPECT_EQ(o.text, c.text) << "case at line " << line << ", format \"" << fmt << "\"";
  EXPECT_EQ(o.ret, c.ret) << "case at line " << line << ", format \"" << fmt << "\"";
}

#define LIKE_LIBC(...) ExpectLikeLibc(__LINE__, __VA_ARGS__)

// A documented deviation: ours prints `ours`; the C library prints `libc`
// (checked too, so the row shows a real difference).
template <typename... A>
void ExpectDeviation(int line, const char* ours, const char* libc, const char* fmt, A... args) {
  const Printed o = Ours(fmt, args...);
  EXPECT_EQ(o.text, ours) << "deviation at line " << line << ", format \"" << fmt << "\"";
  EXPECT_EQ(o.ret, static_cast<int>(std::strlen(ours))) << "deviation at line " << line;
  if (libc) {
    const Printed c = Libc(fmt, args...);
    EXPECT_EQ(c.text, libc) << "the C library's side of the deviation at line " << line;
  }
}

#define DEVIATION(ours, libc, ...) ExpectDeviation(__LINE__, ours, libc, __VA_ARGS__)

// True when the exact decimal value of v lies within a millionth of a unit of
// the last printed digit from a rounding half-way point: there the engine's
// rounding (on a product computed in double precision) may differ from the C
// library's exact rounding, as the deviation table shows.
bool NearHalf(double v, int prec) {
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.60f", std::fabs(v));
  const char* dot = std::strchr(buf, '.');
  const std::string tail(dot + 1 + prec, 6);
  return tail == "500000" || tail == "499999";
}

std::string Expect(const char* fmt, ...) {
  char buf[1024];
  va_list va;
  va_start(va, fmt);
  Zov_vsnprintf(buf, sizeof buf, fmt, va);
  va_end(va);
  return buf;
}

}  // namespace

// ---------------------------------------------------------------------------
// Output engine against the C library.

TEST(ZovPrintf, IntegersMatchTheCLibrary) {
  // Edge cases.
  LIKE_LIBC("%5d", 42);
  LIKE_LIBC("%-5d|", 42);
  LIKE_LIBC("%05d", -42);
  LIKE_LIBC("%+d", 5);
  LIKE_LIBC("% d", 5);
  LIKE_LIBC("%x", 255);
  LIKE_LIBC("%#X", 255);
  LIKE_LIBC("%#o", 8);
  LIKE_LIBC("%.0d|", 0);
  LIKE_LIBC("%.3d", 7);
  LIKE_LIBC("%hd", 65535);
  // Further cases.
  LIKE_LIBC("%d", 0);
  LIKE_LIBC("%d", INT_MIN);
  LIKE_LIBC("%d", INT_MAX);
  LIKE_LIBC("%i", -1);
  LIKE_LIBC("%u", 4294967295u);
  LIKE_LIBC("%u", 0u);
  LIKE_LIBC("%x", 0xDEADBEEFu);
  LIKE_LIBC("%X", 0xDEADBEEFu);
  LIKE_LIBC("%o", 0777u);
  LIKE_LIBC("%#x", 0u);
  LIKE_LIBC("%#o", 0u);
  LIKE_LIBC("%#x", 1u);
  LIKE_LIBC("%#10x|", 0xABCu);
  LIKE_LIBC("%#-10x|", 0xABCu);
  LIKE_LIBC("%#010x", 0xABCu);
  LIKE_LIBC("%#08o", 8u);
  LIKE_LIBC("%+5d", 0);
  LIKE_LIBC("% 05d", 42);
  LIKE_LIBC("%+05d", 42);
  LIKE_LIBC("%-+6d|", -7);
  LIKE_LIBC("%-05d|", 3);
  LIKE_LIBC("%-8.5d|", -123);
  LIKE_LIBC("%-.3d|", 7);
  LIKE_LIBC("%08.3d", 5);
  LIKE_LIBC("%.5x", 0xABu);
  LIKE_LIBC("%8.5d", -123);
  LIKE_LIBC("%.0d|", 1);
  LIKE_LIBC("%5.0d|", 0);
  LIKE_LIBC("%+u", 5u);  // '+' and ' ' only for d and i
  LIKE_LIBC("% x", 5u);
  LIKE_LIBC("%hd", -32768);
  LIKE_LIBC("%hd", 98304);  // 0x18000: the low 16 bits
  LIKE_LIBC("%hu", 70000u);
  LIKE_LIBC("%hx", 0x12345u);
  LIKE_LIBC("%hhu", 300u);
  LIKE_LIBC("%hhx", 0x1FFu);
  LIKE_LIBC("%hhd", 127);  // non-negative values agree with the C library
  LIKE_LIBC("%ld", -1234567L);
  LIKE_LIBC("%ld", LONG_MIN);
  LIKE_LIBC("%lu", ULONG_MAX);
  LIKE_LIBC("%lx", 0x1234ABCDul);
  LIKE_LIBC("%lld", LLONG_MIN);
  LIKE_LIBC("%lld", LLONG_MAX);
  LIKE_LIBC("%llu", ULLONG_MAX);
  LIKE_LIBC("%llx", 0xFEDCBA9876543210ull);
  LIKE_LIBC("%llo", 01777777777777777777777ull);
  LIKE_LIBC("%020lld", -5ll);
  LIKE_LIBC("%*d|", 6, 42);
  LIKE_LIBC("%*d|", -6, 42);  // a negative width from '*' left-aligns
  LIKE_LIBC("%.*d", 4, 42);
  LIKE_LIBC("%*.*d|", 8, 4, -42);
  LIKE_LIBC("%d%%", 50);
  LIKE_LIBC("a%db%uc%xd", 1, 2u, 3u);
  LIKE_LIBC("%30d|", 1);
  LIKE_LIBC("%030d", -1);
  LIKE_LIBC("%.30d", 1);
}

TEST(ZovPrintf, FloatsMatchTheCLibrary) {
  // Edge cases.
  LIKE_LIBC("%.2f", 3.14159);
  LIKE_LIBC("%.0f", 2.5);
  LIKE_LIBC("%.0f", 3.5);
  LIKE_LIBC("%.1f", 0.25);
  LIKE_LIBC("%f", 1.5);
  // Further cases.
  LIKE_LIBC("%f", 0.0);
  LIKE_LIBC("%f", 1.0);
  LIKE_LIBC("%f", -1.0);
  LIKE_LIBC("%f", 0.1);
  LIKE_LIBC("%f", 123.456);
  LIKE_LIBC("%f", -0.0000001);  // rounds to zero, keeps its sign
  LIKE_LIBC("%.0f", 0.5);
  LIKE_LIBC("%.0f", 1.5);
  LIKE_LIBC("%.0f", 0.49);
  LIKE_LIBC("%.0f", 0.51);
  LIKE_LIBC("%.0f", 999999999.5);
  LIKE_LIBC("%.1f", 0.99);  // rolls over into the whole part
  LIKE_LIBC("%.2f", 9.999);
  LIKE_LIBC("%.3f", 0.0625);
  LIKE_LIBC("%.2f", 0.125);
  LIKE_LIBC("%.2f", 1.005);
  LIKE_LIBC("%.1f", 0.05);
  LIKE_LIBC("%.9f", 0.123456789);
  LIKE_LIBC("%.9f", 1.0 / 3.0);
  LIKE_LIBC("%.6f", 2.0 / 3.0);
  LIKE_LIBC("%.10f", 0.5);  // extra precision digits are zeros
  LIKE_LIBC("%.15f", 0.25);
  LIKE_LIBC("%f", 1e9);
  LIKE_LIBC("%f", -1e9);
  LIKE_LIBC("%f", 999999999.999);
  LIKE_LIBC("%.3f", 1e-10);
  LIKE_LIBC("%f", DBL_MIN);
  LIKE_LIBC("%10.3f|", 3.14159);
  LIKE_LIBC("%-10.3f|", 3.14159);
  LIKE_LIBC("%010.3f", -3.14159);
  LIKE_LIBC("%+.2f", 2.5);
  LIKE_LIBC("% .2f", 2.5);
  LIKE_LIBC("%+010.2f", 2.5);
  LIKE_LIBC("% 010.2f", 2.5);
  LIKE_LIBC("%-+10.2f|", 2.5);
  LIKE_LIBC("%F", 1.5);
  LIKE_LIBC("%.*f", 3, 2.0);
  LIKE_LIBC("%*.*f|", -12, 2, 7.125);
  LIKE_LIBC("%f", static_cast<double>(1.1f));  // a float argument arrives as a double
  LIKE_LIBC("%f", NAN);
  LIKE_LIBC("%5f|", NAN);
  LIKE_LIBC("%f", INFINITY);
  LIKE_LIBC("%f", -INFINITY);
  LIKE_LIBC("%+f", INFINITY);
  LIKE_LIBC("%6f|", INFINITY);
  LIKE_LIBC("%-6f|", -INFINITY);
}

// Mended fault: magnitudes above 1e9 (PRINTF_MAX_FLOAT) used to print
// nothing, so saved values silently became 0. They print every digit of the
// whole part exactly, as the C library does.
TEST(ZovPrintf, LargeFloatsPrintTheirValue) {
  LIKE_LIBC("a%fb", 2e9);  // formerly printed as nothing
  LIKE_LIBC("%f", 1000000000.5);
  LIKE_LIBC("%.0f", 1e10 + 0.5);  // half to even
  LIKE_LIBC("%.0f", 1e10 + 1.5);
  LIKE_LIBC("%.1f", 1e10 + 0.25);
  LIKE_LIBC("%.9f", 1234567890.123456789);
  LIKE_LIBC("%.2f", 4294967296.999);  // carry from the fraction
  LIKE_LIBC("%f", 9007199254740993.0);
  LIKE_LIBC("%f", 18446744073709549568.0);  // largest double below 2^64
  LIKE_LIBC("%f", 18446744073709551616.0);  // 2^64: big-integer digits
  LIKE_LIBC("%.3f", 1e22);
  LIKE_LIBC("%.3f", 1e23);  // not exactly representable: its exact digits
  LIKE_LIBC("%f", 1e100);
  LIKE_LIBC("%f", 1e300);
  LIKE_LIBC("%f", -1e308);
  LIKE_LIBC("%f", DBL_MAX);
  LIKE_LIBC("%.0f", -DBL_MAX);
  LIKE_LIBC("%.12f", 3e9);  // extra precision digits of an integral value
  LIKE_LIBC("%+025.3f", -123456789012.375);
  LIKE_LIBC("%+025.3f", 123456789012.375);
  LIKE_LIBC("% 025.3f", 123456789012.375);
  LIKE_LIBC("%25.3f|", 123456789012.375);
  LIKE_LIBC("%-25.3f|", -123456789012.375);
  LIKE_LIBC("%-025.3f|", 123456789012.375);
  LIKE_LIBC("%060.2f", 1e40);
  LIKE_LIBC("%.*f", 6, 3.402823466e38);  // FLT_MAX through Zov_String's "%.*f"
  LIKE_LIBC("%.6f", static_cast<double>(FLT_MAX));

  // Every power of two and of ten, and their neighbours, above 1e9.
  for (int e = 30; e <= 1023; ++e) {
    const double v = std::ldexp(1.0, e);
    LIKE_LIBC("%.0f", v);
    LIKE_LIBC("%.3f", -v);
    LIKE_LIBC("%f", std::nextafter(v, 0.0));
    LIKE_LIBC("%f", std::nextafter(v, INFINITY));
  }
  for (int e = 10; e <= 308; ++e) {
    const double v = std::pow(10.0, e);
    LIKE_LIBC("%f", v);
    LIKE_LIBC("%.2f", 7.0 * v / 3.0);
  }
  // Random bit patterns of magnitudes above 1e9, with every precision.
  std::mt19937_64 rng(1104);
  for (int i = 0; i < 3000; ++i) {
    uint64_t bits = rng();
    const uint64_t exponent = 1053u + rng() % (2046u - 1053u);  // 2^30 .. 2^1023
    bits = (bits & 0x800FFFFFFFFFFFFFull) | (exponent << 52);
    double v;
    std::memcpy(&v, &bits, sizeof v);
    if (std::fabs(v) <= 1e9) continue;
    const int prec = static_cast<int>(rng() % 10u);
    if (NearHalf(v, prec)) continue;
    LIKE_LIBC("%.*f", prec, v);
  }
}

TEST(ZovPrintf, CharactersStringsAndPercentMatchTheCLibrary) {
  LIKE_LIBC("%c", 'A');
  LIKE_LIBC("%5c|", 'A');
  LIKE_LIBC("%-5c|", 'A');
  LIKE_LIBC("%c%c%c", 'a', 'b', 'c');
  LIKE_LIBC("%s", "hello");
  LIKE_LIBC("%10s|", "hello");
  LIKE_LIBC("%-10s|", "hello");
  LIKE_LIBC("%.3s", "hello");
  LIKE_LIBC("%10.3s|", "hello");
  LIKE_LIBC("%-10.3s|", "hello");
  LIKE_LIBC("%.0s|", "hello");
  LIKE_LIBC("%.10s", "hello");
  LIKE_LIBC("%s", "");
  LIKE_LIBC("%3s|", "");
  LIKE_LIBC("%.*s", 2, "hello");
  LIKE_LIBC("%s and %s", "this", "that");
  LIKE_LIBC("100%% sure%c", '!');
  LIKE_LIBC("no directives at all%c", '.');
  LIKE_LIBC("%s", "\xC3\xA4\xE2\x82\xAC");  // 8-bit text passes unchanged
  // A null 's' argument is not read; the text is the C library's.
  const char* volatile nothing = nullptr;
  LIKE_LIBC("%s", nothing);
  LIKE_LIBC("%10s|", nothing);
  LIKE_LIBC("%.3s|", nothing);
  LIKE_LIBC("%.6s|", nothing);
}

TEST(ZovPrintf, PrecisionBoundsTheStringRead) {
  // With a precision the text need not be terminated within it.
  const char unterminated[3] = {'a', 'b', 'c'};
  EXPECT_EQ(Expect("%.3s|", unterminated), "abc|");
  EXPECT_EQ(Expect("%.2s|", unterminated), "ab|");
}

TEST(ZovPrintf, TruncationMatchesTheCLibrary) {
  // A 4-byte buffer holds "123" and the call returns 5.
  char buf[8];
  std::memset(buf, '#', sizeof buf);
  EXPECT_EQ(Zov_snprintf(buf, 4, "%d", 12345), 5);
  EXPECT_STREQ(buf, "123");
  EXPECT_EQ(buf[4], '#');

  const char* const formats[] = {"%d|%s|%f", "%-12.3f|%x", "%020.2f"};
  for (const char* fmt : formats) {
    for (unsigned n = 0; n <= 40; ++n) {
      char ours[64], libc[64];
      std::memset(ours, '#', sizeof ours);
      std::memset(libc, '#', sizeof libc);
      const int ro = Zov_snprintf(ours, n, fmt, -12345, "text", 2.5e12, 0xABCu);
      const int rc = std::snprintf(libc, n, fmt, -12345, "text", 2.5e12, 0xABCu);
      EXPECT_EQ(ro, rc) << fmt << " size " << n;
      EXPECT_EQ(0, std::memcmp(ours, libc, sizeof ours)) << fmt << " size " << n;
    }
  }
  // A null buffer only measures, whatever the size says.
  EXPECT_EQ(Zov_snprintf(nullptr, 0, "%d-%s", 123, "abc"), 7);
  EXPECT_EQ(Zov_snprintf(nullptr, 100, "%f", 1e20), std::snprintf(nullptr, 0, "%f", 1e20));
}

TEST(ZovPrintf, NeverWritesPastTheBuffer) {
  // Long outputs (a 309-digit float, wide padding) into small buffers with
  // sentinels on both sides.
  const double values[] = {DBL_MAX, -1e300, 1.5e9, 0.5};
  for (double v : values) {
    for (unsigned n = 0; n < 24; ++n) {
      char area[48];
      std::memset(area, '#', sizeof area);
      const int r = Zov_snprintf(area + 8, n, "%+0400.9f", v);
      EXPECT_GE(r, static_cast<int>(n));
      for (int i = 0; i < 8; ++i) EXPECT_EQ(area[i], '#');
      for (unsigned i = 8 + n; i < sizeof area; ++i) EXPECT_EQ(area[i], '#') << "size " << n;
      if (n) {
        EXPECT_EQ(area[8 + n - 1], '\0');
      }
    }
  }
}

// Integers with random flags, widths, precisions and lengths. '#' is tested
// by hand above (the engine's prefix rule differs in corner cases), and so are
// 'hh' with signed conversions and a precision with '-' (deviations).
TEST(ZovPrintf, RandomIntegerDirectivesMatchTheCLibrary) {
  std::mt19937_64 rng(42);
  const char convs[] = {'d', 'i', 'u', 'x', 'X', 'o'};
  const char* const flagSets[] = {"", "-", "+", " ", "0", "-0", "+0", " 0", "-+", "+ ", "-+ 0"};
  for (int i = 0; i < 20000; ++i) {
    std::string fmt = "%";
    fmt += flagSets[rng() % (sizeof flagSets / sizeof flagSets[0])];
    if (rng() % 2) fmt += std::to_string(rng() % 31);
    if (rng() % 2 && fmt.find('-') == std::string::npos) fmt += "." + std::to_string(rng() % 31);
    const char conv = convs[rng() % sizeof convs];
    const bool isSigned = (conv == 'd' || conv == 'i');
    const int len = static_cast<int>(rng() % 4);  // none, h, l, ll
    if (len == 1) fmt += "h";
    if (len == 2) fmt += "l";
    if (len == 3) fmt += "ll";
    fmt += conv;
    fmt += "|";
    uint64_t raw = rng();
    raw >>= rng() % 64;  // all magnitudes
    if (len == 3 || len == 2) {
      if (isSigned) {
        ExpectLikeLibc(__LINE__, fmt.c_str(), static_cast<long long>(raw));
      } else {
        ExpectLikeLibc(__LINE__, fmt.c_str(), static_cast<unsigned long long>(raw));
      }
    } else if (isSigned) {
      ExpectLikeLibc(__LINE__, fmt.c_str(), static_cast<int>(static_cast<int32_t>(static_cast<uint32_t>(raw))));
    } else {
      ExpectLikeLibc(__LINE__, fmt.c_str(), static_cast<unsigned>(raw));
    }
    if (HasFailure()) break;
  }
}

TEST(ZovPrintf, RandomFloatDirectivesMatchTheCLibrary) {
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const char* const flagSets[] = {"", "-", "+", " ", "0", "-0", "+0", " 0", "+ "};
  for (int i = 0; i < 20000; ++i) {
    std::string fmt = "%";
    fmt += flagSets[rng() % (sizeof flagSets / sizeof flagSets[0])];
    if (rng() % 2) fmt += std::to_string(rng() % 25);
    int prec = 6;
    if (rng() % 4) {
      prec = static_cast<int>(rng() % 10);
      fmt += "." + std::to_string(prec);
    }
    fmt += (rng() % 2) ? "f|" : "F|";
    // Magnitudes from 1e-12 to 1e12, both signs, plus short decimal values.
    double v = std::pow(10.0, -12.0 + 24.0 * unit(rng)) * ((rng() % 2) ? -1.0 : 1.0);
    if (rng() % 4 == 0) v = static_cast<double>(static_cast<int64_t>(rng() % 2000001) - 1000000) / 1000.0;
    if (NearHalf(v, prec)) continue;
    ExpectLikeLibc(__LINE__, fmt.c_str(), v);
    if (HasFailure()) break;
  }
}

// ---------------------------------------------------------------------------
// What the engine does differently from the C library.

TEST(ZovPrintf, DocumentedDeviationsFromTheCLibrary) {
  // 'p': upper-case hex digits at the full pointer width, no prefix (the design
  // shows the 32-bit target's "00001234"; a 64-bit host prints 16 digits).
  if (sizeof(void*) == 8) {
    DEVIATION("0000000000001234", "0x1234", "%p", reinterpret_cast<void*>(0x1234));
    DEVIATION("FFFFFFFFFFFFFFFF", "0xffffffffffffffff", "%p", reinterpret_cast<void*>(~uintptr_t{0}));
    DEVIATION("0000000000000000", "(nil)", "%p", static_cast<void*>(nullptr));
  } else {
    DEVIATION("00001234", "0x1234", "%p", reinterpret_cast<void*>(0x1234));
  }
  // 'hh' with 'd' prints the low 8 bits unsigned.
  DEVIATION("255", "-1", "%hhd", -1);
  DEVIATION("128", "-128", "%hhi", -128);
  // '#' for octal adds a '0' even when the precision gave one; '#' with a
  // zero value and precision 0 prints nothing.
  DEVIATION("0010", "010", "%#.3o", 8u);
  DEVIATION("", "0", "%#.0o", 0u);
  // A negative precision from '*' means precision 0 (C: as if none).
  DEVIATION("1", "1.250000", "%.*f", -3, 1.25);
  // Float rounding works on (value - whole) * 10^precision in double
  // precision, exactly 0.5 rounding to even: the product of 0.45 (really
  // 0.4500000000000000111) and 10 is 4.5, which rounds to 4; 0.95 (really
  // 0.9499999999999999556) times 10 is 9.5, which rounds up to 10 and carries
  // (mended: the plain steps carry only above a half and would print
  // "0.10").
  DEVIATION("0.4", "0.5", "%.1f", 0.45);
  DEVIATION("1.0", "0.9", "%.1f", 0.95);
  // At most 9 computed fraction digits; further ones are zeros.
  DEVIATION("0.333333333000", "0.333333333333", "%.12f", 1.0 / 3.0);
  DEVIATION("1000000000.100000024000", "1000000000.100000023842", "%.12f", 1e9 + 0.1);
  // The float text of a magnitude up to 1e9 is built in 32 characters: zero
  // padding and extra precision zeros stop there.
  DEVIATION("0000000000000000000000001.500000", "000000000000000000000000000000001.500000", "%040f", 1.5);
  DEVIATION("00000000000000000000000000000000", "1.5000000000000000000000000000000000000000", "%.40f", 1.5);
  // -0.0 has no sign; NaN is "nan" (also for 'F' and a negative NaN).
  DEVIATION("0.000000", "-0.000000", "%f", -0.0);
  DEVIATION("nan", "NAN", "%F", NAN);
  DEVIATION("nan", "-nan", "%f", -NAN);
  DEVIATION("inf", "INF", "%F", INFINITY);
  // Infinities: '+' only, and no padding with '0'.
  DEVIATION("inf", " inf", "% f", INFINITY);
  DEVIATION("inf", "  inf", "%05f", INFINITY);
  DEVIATION("-inf", " -inf", "%05f", -INFINITY);
  // '#' does not apply to floats.
  DEVIATION("3", "3.", "%#.0f", 3.0);
  // A number is built in 32 characters: at most 32 digits (binary).
  DEVIATION("00000000000000000000000000000000", nullptr, "%llb", 1ull << 40);
  // Unsupported conversions and lengths print their character and take no
  // argument ('%y' prints "y").
  // (The C library is not asked here: the sanitizer's printf interceptor warns
  // about the unknown directive.)
  DEVIATION("y", nullptr, "%y");
  DEVIATION("e|5", nullptr, "%e|%d", 5);
  DEVIATION("zu", nullptr, "%zu");
  DEVIATION("Lf", nullptr, "%Lf");
}

// '#' with a width: the prefix counts toward the width and no digit is ever
// dropped for it (a lost digit once turned '%#08x' of 0x1234567 into
// "0x234567"). Every width from none to 12 with '#', '#0' and '#-', with and
// without a precision, against the C library.
TEST(ZovPrintf, HashPrefixWithAWidthKeepsEveryDigit) {
  LIKE_LIBC("%#08x", 0x1234567u);
  LIKE_LIBC("%#4x", 0x1234u);
  LIKE_LIBC("%#08o", 8u);
  const char convs[] = {'x', 'X', 'o'};
  const char* const flagSets[] = {"#", "#0", "#-", "0#"};
  const char* const precisions[] = {"", ".0", ".3", ".9"};
  const unsigned values[] = {0u, 1u, 8u, 0x12u, 0x1234u, 0x1234567u, 0x12345678u, 0xFFFFFFFFu};
  for (const char conv : convs) {
    for (const char* flags : flagSets) {
      for (const char* prec : precisions) {
        // Octal with a precision that already gives a leading zero is a
        // documented deviation (the '0' is added anyway).
        if (conv == 'o' && *prec) continue;
        for (int width = -1; width <= 12; ++width) {
          const std::string fmt =
              std::string("%") + flags + (width < 0 ? std::string() : std::to_string(width)) + prec + conv + "|";
          for (const unsigned v : values) {
            ExpectLikeLibc(__LINE__, fmt.c_str(), v);
          }
          ExpectLikeLibc(__LINE__, (fmt.substr(0, fmt.size() - 2) + "ll" + conv + "|").c_str(),
                         0x123456789ABCDEFull);
        }
      }
    }
  }
}

TEST(ZovPrintf, BinaryConversion) {
  // 'b' is our own conversion (checked by hand: the sanitizer's printf
  // interceptor does not know it).
  EXPECT_EQ(Expect("%b", 5u), "101");
  EXPECT_EQ(Expect("%#b", 5u), "0b101");
  EXPECT_EQ(Expect("%b", 0u), "0");
  EXPECT_EQ(Expect("%08b", 5u), "00000101");
  EXPECT_EQ(Expect("%-6b|", 5u), "101   |");
  EXPECT_EQ(Expect("%b", 0xFFFFFFFFu), "11111111111111111111111111111111");
  EXPECT_EQ(Expect("%hhb", 0x1FFu), "11111111");
  // '#' with a width follows C's rule as for 'x' above: "0b" counts toward
  // the width, and the digits are never cut.
  const struct {
    const char* fmt;
    unsigned value;
    const char* text;
  } hashCases[] = {
      {"%#08b", 5u, "0b000101"}, {"%#8b", 5u, "   0b101"},  {"%#-8b|", 5u, "0b101   |"}, {"%#05b", 5u, "0b101"},
      {"%#04b", 5u, "0b101"},    {"%#02b", 5u, "0b101"},    {"%#06b", 5u, "0b0101"},    {"%#08b", 0u, "00000000"},
      {"%#.5b", 5u, "0b00101"},  {"%#9.5b", 5u, "  0b00101"},
  };
  for (const auto& c : hashCases) EXPECT_EQ(Expect(c.fmt, c.value), c.text) << c.fmt;
}

TEST(ZovPrintf, FormatEndingInsideADirectiveStopsAtItsEnd) {
  char buf[16];
  std::memset(buf, '#', sizeof buf);
  EXPECT_EQ(Zov_snprintf(buf, sizeof buf, "abc%"), 3);
  EXPECT_STREQ(buf, "abc");
  EXPECT_EQ(Expect("x%-0"), "x");
  EXPECT_EQ(Expect("x%5"), "x");
  EXPECT_EQ(Expect("x%5."), "x");
  EXPECT_EQ(Expect("x%l"), "x");
  EXPECT_EQ(Expect("x%ll"), "x");
  EXPECT_EQ(Expect("x%hh"), "x");
  EXPECT_EQ(Expect("x%.*", 3), "x");
  EXPECT_EQ(Zov_snprintf(buf, sizeof buf, nullptr), 0);  // a null format prints nothing
  EXPECT_STREQ(buf, "");
}

TEST(ZovPrintf, WideFieldsAreCutAtTheBuffer) {
  char buf[8];
  EXPECT_EQ(Zov_snprintf(buf, sizeof buf, "%100000d", 1), 100000);
  EXPECT_STREQ(buf, "       ");
  EXPECT_EQ(Zov_snprintf(buf, sizeof buf, "%*d", -100000, 1), 100000);
  EXPECT_STREQ(buf, "1      ");
  EXPECT_EQ(Zov_snprintf(buf, sizeof buf, "%-100000.2f", 2.5e15), 100000);
  EXPECT_STREQ(buf, "2500000");
}

// ---------------------------------------------------------------------------
// Input engine against the C library.

namespace {

template <typename... T>
void ExpectScanLikeLibc(int line, const char* input, const char* fmt) {
  std::tuple<T...> ours{}, libc{};
  const int ro = std::apply([&](auto&... v) { return Zov_sscanf(input, fmt, &v...); }, ours);
  const int rc = std::apply([&](auto&... v) { return std::sscanf(input, fmt, &v...); }, libc);
  EXPECT_EQ(ro, rc) << "case at line " << line << ": \"" << input << "\" with \"" << fmt << "\"";
  EXPECT_TRUE(ours == libc) << "case at line " << line << ": \"" << input << "\" with \"" << fmt << "\"";
}

#define SCAN_LIKE_LIBC(input, fmt, ...) ExpectScanLikeLibc<__VA_ARGS__>(__LINE__, input, fmt)

}  // namespace

TEST(ZovScanf, IntegersMatchTheCLibrary) {
  SCAN_LIKE_LIBC("123", "%d", int);
  SCAN_LIKE_LIBC(" -12", "%i", int);  // edge case
  SCAN_LIKE_LIBC("\t\r\n  42", "%d", int);
  SCAN_LIKE_LIBC("-2147483648", "%d", int);
  SCAN_LIKE_LIBC("2147483647", "%d", int);
  SCAN_LIKE_LIBC("+5", "%d", int);
  SCAN_LIKE_LIBC("4000000000", "%u", unsigned);
  SCAN_LIKE_LIBC("ff", "%x", unsigned);
  SCAN_LIKE_LIBC("FF", "%X", unsigned);
  SCAN_LIKE_LIBC("0x1A", "%x", unsigned);
  SCAN_LIKE_LIBC("0XdeadBEEF", "%x", unsigned);
  SCAN_LIKE_LIBC("-0x10", "%x", unsigned);
  SCAN_LIKE_LIBC("777", "%o", unsigned);
  SCAN_LIKE_LIBC("-1", "%u", unsigned);
  SCAN_LIKE_LIBC("12345", "%3d", int);
  SCAN_LIKE_LIBC("-12345", "%3d", int);
  SCAN_LIKE_LIBC("abcdef", "%2x", unsigned);
  SCAN_LIKE_LIBC("12a", "%d", int);  // stops before the 'a'
  SCAN_LIKE_LIBC("abc", "%d", int);
  SCAN_LIKE_LIBC("", "%d", int);
  SCAN_LIKE_LIBC("-32768", "%hd", short);
  SCAN_LIKE_LIBC("65535", "%hu", unsigned short);
  SCAN_LIKE_LIBC("-128", "%hhd", signed char);
  SCAN_LIKE_LIBC("255", "%hhu", unsigned char);
  // long at the width of the build (32 bits on the board): values within its
  // range, since the C library's result for one beyond it is undefined.
  const std::string kLongMin = std::to_string(std::numeric_limits<long>::min());
  const std::string kULongMax = std::to_string(std::numeric_limits<unsigned long>::max());
  SCAN_LIKE_LIBC(sizeof(long) == 8 ? "-9000000000" : "-2000000000", "%ld", long);
  SCAN_LIKE_LIBC(kLongMin.c_str(), "%ld", long);
  SCAN_LIKE_LIBC(kULongMax.c_str(), "%lu", unsigned long);
  SCAN_LIKE_LIBC("-9223372036854775808", "%lld", long long);
  SCAN_LIKE_LIBC("9223372036854775807", "%lld", long long);
  SCAN_LIKE_LIBC("18446744073709551615", "%llu", unsigned long long);
  SCAN_LIKE_LIBC("0xFEDCBA9876543210", "%llx", unsigned long long);
  SCAN_LIKE_LIBC("1,2", "%d,%d", int, int);
  SCAN_LIKE_LIBC("1;2", "%d,%d", int, int);  // a literal mismatch ends parsing
  SCAN_LIKE_LIBC("1, 2", "%d,%d", int, int);
  SCAN_LIKE_LIBC("1 2 3", "%d %d %d", int, int, int);
  SCAN_LIKE_LIBC("1\t\n2", "%d %d", int, int);
  SCAN_LIKE_LIBC("1    2", "%d%d", int, int);
  SCAN_LIKE_LIBC("10:20:30", "%d:%d:%d", int, int, int);
  SCAN_LIKE_LIBC("7", "%d,%d", int, int);  // the input ends before the literal
  SCAN_LIKE_LIBC("x=5", "x=%d", int);
  SCAN_LIKE_LIBC("y=5", "x=%d", int);
  SCAN_LIKE_LIBC("12 34", "%*d %d", int);  // '*' suppresses the assignment
}

TEST(ZovScanf, FloatsMatchTheCLibrary) {
  // Edge cases.
  SCAN_LIKE_LIBC("3.25", "%f", float);
  SCAN_LIKE_LIBC("1.5e2", "%f", float);
  // Further cases.
  SCAN_LIKE_LIBC("0.1", "%f", float);
  SCAN_LIKE_LIBC("-0.5", "%f", float);
  SCAN_LIKE_LIBC("+2.5", "%f", float);
  SCAN_LIKE_LIBC("  123.456", "%f", float);
  SCAN_LIKE_LIBC("42", "%f", float);
  SCAN_LIKE_LIBC(".5", "%f", float);
  SCAN_LIKE_LIBC("5.", "%f", float);
  SCAN_LIKE_LIBC("2.5E-3", "%F", float);
  SCAN_LIKE_LIBC("1e+3", "%f", float);
  SCAN_LIKE_LIBC("1e10", "%f", float);
  SCAN_LIKE_LIBC("0.000001", "%f", float);
  SCAN_LIKE_LIBC("3.402823466e38", "%f", float);
  SCAN_LIKE_LIBC("1.17549435e-38", "%f", float);
  SCAN_LIKE_LIBC("1234567.875", "%f", float);
  SCAN_LIKE_LIBC("0.1", "%lf", double);
  SCAN_LIKE_LIBC("3.14159265358979", "%lf", double);
  SCAN_LIKE_LIBC("2.718281828459045", "%lf", double);
  SCAN_LIKE_LIBC("-123456.789e-3", "%lf", double);
  SCAN_LIKE_LIBC("6.02214076e23", "%lf", double);
  SCAN_LIKE_LIBC("1e-300", "%lf", double);
  SCAN_LIKE_LIBC("0.30000000000000004", "%lf", double);
  SCAN_LIKE_LIBC("1.5 2.5", "%f %f", float, float);
  SCAN_LIKE_LIBC("1.5,x", "%f,%f", float, float);
  SCAN_LIKE_LIBC("12.345", "%4f", float);
  SCAN_LIKE_LIBC("abc", "%f", float);
  SCAN_LIKE_LIBC("1.5;7", "%lf;%d", double, int);
}

// The claim of Zov_Printf.h: m x 10^p with m < 2^53 and |p| <= 22 (after
// trailing zeros of m are dropped, or zeros added to m while it stays below
// 2^53) scans correctly rounded. Just outside, the result is within an ulp.
TEST(ZovScanf, FloatsAreCorrectlyRoundedWithinTheExactPowersOfTen) {
  const char* const exact[] = {
      "1.0e-22", "1.00e-22", "10e-23", "1.6e-21", "16e-22", "1e-22", "9.999999999999999e-7",
      "1e22",    "1e23",     "1.5e23", "9007199254740991e-22", "9007199254740991e22", "123456789012345e-22",
      "1.6e22",  "4.9e-22",  "0.000000000000000000001",
  };
  for (const char* text : exact) {
    SCAN_LIKE_LIBC(text, "%lf", double);
  }
  // Every m of up to 15 digits with p at the edges of the range.
  std::mt19937_64 rng(22);
  for (int i = 0; i < 2000; ++i) {
    const unsigned long long m = rng() % 1000000000000000ull;
    const int p = (i % 2) ? -22 + static_cast<int>(rng() % 3) : 22 - static_cast<int>(rng() % 3);
    char text[64];
    std::snprintf(text, sizeof text, "%llue%d", m, p);
    ExpectScanLikeLibc<double>(__LINE__, text, "%lf");
    if (HasFailure()) break;
  }
  // Beyond the range (16 x 10^-23 needs two roundings): within one ulp.
  const char* const near[] = {"1.6e-22", "1.7e-23", "3.3e-30", "1.23456789e-25", "7.7e40"};
  for (const char* text : near) {
    double ours = 0.0;
    ASSERT_EQ(Zov_sscanf(text, "%lf", &ours), 1) << text;
    const double libc = std::strtod(text, nullptr);
    EXPECT_LE(std::fabs(ours - libc), std::nextafter(libc, INFINITY) - libc) << text;
  }
}

TEST(ZovScanf, RandomNumbersRoundTripLikeTheCLibrary) {
  std::mt19937_64 rng(1104);
  for (int i = 0; i < 5000; ++i) {
    char text[64];
    const long long v = static_cast<long long>(rng()) >> (rng() % 64);
    std::snprintf(text, sizeof text, "%lld", v);
    ExpectScanLikeLibc<long long>(__LINE__, text, "%lld");
    std::snprintf(text, sizeof text, "%d", static_cast<int>(v));
    ExpectScanLikeLibc<int>(__LINE__, text, "%d");
    std::snprintf(text, sizeof text, "%#x", static_cast<unsigned>(v));
    ExpectScanLikeLibc<unsigned>(__LINE__, text, "%x");
    std::snprintf(text, sizeof text, "%o", static_cast<unsigned>(v));
    ExpectScanLikeLibc<unsigned>(__LINE__, text, "%o");
    // Decimal texts of up to 15 significant digits give the correctly
    // rounded double, as the C library's do.
    // (53-bit mantissa, magnitudes 2^-18 to 2^50: the decimal exponent stays
    // within the exact powers of ten.)
    const double d = std::ldexp(static_cast<double>((rng() >> 11) | (1ull << 52)), static_cast<int>(rng() % 68) - 70);
    std::snprintf(text, sizeof text, "%.15g", (rng() % 2) ? d : -d);
    ExpectScanLikeLibc<double>(__LINE__, text, "%lf");
    std::snprintf(text, sizeof text, "%.6f", static_cast<double>(static_cast<float>(d)));
    ExpectScanLikeLibc<double>(__LINE__, text, "%lf");
    std::snprintf(text, sizeof text, "%.7g", d);
    ExpectScanLikeLibc<float>(__LINE__, text, "%f");
    if (HasFailure()) break;
  }
}

TEST(ZovScanf, CharactersAndWordsMatchTheCLibrary) {
  char ours[32], libc[32];
  char oc = 0, lc = 0;
  std::memset(ours, 'x', sizeof ours);
  std::memset(libc, 'x', sizeof libc);
  EXPECT_EQ(Zov_sscanf("  word rest", "%s", ours), std::sscanf("  word rest", "%s", libc));
  EXPECT_EQ(0, std::memcmp(ours, libc, sizeof ours));
  EXPECT_STREQ(ours, "word");

  EXPECT_EQ(Zov_sscanf(" Q", "%c", &oc), std::sscanf(" Q", "%c", &lc));
  EXPECT_EQ(oc, lc);  // no blank skipping: the space

  int oi = 0, li = 0;
  char ow[16] = {}, lw[16] = {};
  EXPECT_EQ(Zov_sscanf("abc 12 z", "%s %d %c", ow, &oi, &oc), std::sscanf("abc 12 z", "%s %d %c", lw, &li, &lc));
  EXPECT_STREQ(ow, lw);
  EXPECT_EQ(oi, li);
  EXPECT_EQ(oc, lc);

  EXPECT_EQ(Zov_sscanf("key=value", "key=%s", ow), std::sscanf("key=value", "key=%s", lw));
  EXPECT_STREQ(ow, lw);
}

// Mended fault: 's' takes a width and never stores more than width characters
// plus the terminating 0.
TEST(ZovScanf, StringWidthLimitsWhatIsStored) {
  const char* input = "abcdefghijklmnopqrstuvwxyz0123456789 tail";
  char area[40];
  std::memset(area, '#', sizeof area);
  char* const dest = area + 8;  // 16 bytes: 15 characters and the 0
  char rest[64] = {};
  EXPECT_EQ(Zov_sscanf(input, "%15s%s", dest, rest), 2);
  EXPECT_STREQ(dest, "abcdefghijklmno");
  for (int i = 0; i < 8; ++i) EXPECT_EQ(area[i], '#');
  for (int i = 8 + 16; i < 40; ++i) EXPECT_EQ(area[i], '#') << i;
  EXPECT_STREQ(rest, "pqrstuvwxyz0123456789");  // the rest stays in the input

  char libcDest[16], libcRest[64] = {};
  EXPECT_EQ(std::sscanf(input, "%15s%s", libcDest, libcRest), 2);
  EXPECT_STREQ(dest, libcDest);
  EXPECT_STREQ(rest, libcRest);

  char one[2] = {'#', '#'};
  EXPECT_EQ(Zov_sscanf("xyz", "%1s", one), 1);
  EXPECT_EQ(one[0], 'x');
  EXPECT_EQ(one[1], '\0');
}

// Mended fault: integers accumulate in unsigned 64-bit arithmetic, so an
// overflowing text wraps modulo 2^64 (and is then cut to the stored width)
// instead of being undefined (the sanitizers of the test build would stop).
TEST(ZovScanf, OverflowingIntegersWrapWithoutUndefinedBehaviour) {
  const char* texts[] = {"99999999999999999999", "-99999999999999999999", "340282366920938463463374607431768211457",
                         "18446744073709551616", "-9223372036854775809", "0xFFFFFFFFFFFFFFFFFFFF", "9223372036854775808"};
  for (const char* t : texts) {
    // The expected value: the text's number modulo 2^64 (unsigned 64-bit
    // arithmetic wraps exactly so).
    const char* p = t;
    bool negative = false;
    if (*p == '-') {
      negative = true;
      ++p;
    }
    unsigned base = 10;
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
      base = 16;
      p += 2;
    }
    uint64_t m = 0;
    for (; *p; ++p) {
      const unsigned d = (*p <= '9') ? static_cast<unsigned>(*p - '0') : static_cast<unsigned>((*p | 0x20) - 'a' + 10);
      m = m * base + d;
    }
    uint64_t expected = m;
    if (negative) expected = 0u - expected;

    long long ll = 0;
    EXPECT_EQ(Zov_sscanf(t, "%lld", &ll), 1) << t;
    EXPECT_EQ(static_cast<uint64_t>(ll), expected) << t;
    unsigned long long ull = 0;
    EXPECT_EQ(Zov_sscanf(t, "%llu", &ull), 1) << t;
    EXPECT_EQ(ull, expected) << t;
    int i = 0;
    EXPECT_EQ(Zov_sscanf(t, "%d", &i), 1) << t;
    EXPECT_EQ(static_cast<uint32_t>(i), static_cast<uint32_t>(expected)) << t;
  }
  int i = 0;
  EXPECT_EQ(Zov_sscanf("2147483648", "%d", &i), 1);
  EXPECT_EQ(i, INT_MIN);
  EXPECT_EQ(Zov_sscanf("-2147483649", "%d", &i), 1);
  EXPECT_EQ(i, INT_MAX);
  short s = 0;
  EXPECT_EQ(Zov_sscanf("65537", "%hd", &s), 1);
  EXPECT_EQ(s, 1);
}

// What the mended large-float output means for saved values (XML, properties,
// data pool write "%.*f" with 6 decimals and read "%f"): a float above 1e9
// comes back as itself instead of as 0.
TEST(ZovScanf, LargeFloatsRoundTripThroughBothEngines) {
  std::mt19937 rng(1101);
  for (int i = 0; i < 20000; ++i) {
    uint32_t bits = rng();
    const uint32_t exponent = 157u + rng() % (254u - 157u);  // 2^30 .. 2^127
    bits = (bits & 0x807FFFFFu) | (exponent << 23);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    char text[64];
    const int n = Zov_snprintf(text, sizeof text, "%.*f", 6, static_cast<double>(f));
    ASSERT_GT(n, 0);
    ASSERT_LT(n, 50);  // fits Zov_String's 50-byte buffer, even FLT_MAX
    float back = 0;
    ASSERT_EQ(Zov_sscanf(text, "%f", &back), 1) << text;
    ASSERT_EQ(back, f) << text;
    double backD = 0;
    ASSERT_EQ(Zov_sscanf(text, "%lf", &backD), 1) << text;
    // (A double is read from at most 18 significant digits and one scaling:
    // within an ulp or two, not necessarily the nearest.)
    ASSERT_NEAR(backD, static_cast<double>(f), std::fabs(static_cast<double>(f)) * 4.5e-16) << text;
  }
  char text[64];
  float back = 0;
  Zov_snprintf(text, sizeof text, "%.*f", 6, static_cast<double>(-FLT_MAX));
  EXPECT_STREQ(text, "-340282346638528859811704183484516925440.000000");
  EXPECT_EQ(Zov_sscanf(text, "%f", &back), 1);
  EXPECT_EQ(back, -FLT_MAX);
}

TEST(ZovScanf, PartEdgeCases) {
  int i = 0;
  EXPECT_EQ(Zov_sscanf("0x1A", "%d", &i), 1);
  EXPECT_EQ(i, 26);
  EXPECT_EQ(Zov_sscanf(" -12", "%i", &i), 1);
  EXPECT_EQ(i, -12);
  float f = 0;
  EXPECT_EQ(Zov_sscanf("3.25", "%f", &f), 1);
  EXPECT_EQ(f, 3.25f);
  EXPECT_EQ(Zov_sscanf("1.5e2", "%f", &f), 1);
  EXPECT_EQ(f, 150.0f);
  EXPECT_EQ(Zov_sscanf("", "%d", &i), -1);
  EXPECT_EQ(Zov_sscanf(nullptr, "%d", &i), -1);
  EXPECT_EQ(Zov_sscanf("5", nullptr), -1);
  // The conversions the system uses: "%u", "%d", "%i", "%x", "%f".
  unsigned u = 0;
  EXPECT_EQ(Zov_sscanf("0xFF000000", "%x", &u), 1);
  EXPECT_EQ(u, 0xFF000000u);
  EXPECT_EQ(Zov_sscanf("4294967295", "%u", &u), 1);
  EXPECT_EQ(u, 4294967295u);
  EXPECT_EQ(Zov_sscanf("101", "%b", &u), 1);
  EXPECT_EQ(u, 5u);
}

// The "Left to the implementer" items of the input engine.
TEST(ZovScanf, StopsAtTheEndOfTheInputAndNeverOverCounts) {
  // Nothing but blanks: leading-blank skipping stops at the terminating 0.
  int a = 77, b = 77;
  EXPECT_EQ(Zov_sscanf("   ", "%d", &a), 0);
  EXPECT_EQ(a, 0);  // a conversion that finds nothing still stores 0
  // A lone sign or prefix is not a number.
  a = 77;
  EXPECT_EQ(Zov_sscanf("-", "%d", &a), 0);
  EXPECT_EQ(a, 0);
  // Fewer numbers than conversions.
  a = b = 77;
  EXPECT_EQ(Zov_sscanf("5", "%d%d", &a, &b), 1);
  EXPECT_EQ(a, 5);
  EXPECT_EQ(b, 0);
  // A second '.' ends the float.
  float f = 0, g = 0;
  EXPECT_EQ(Zov_sscanf("1.2.3", "%f%f", &f, &g), 2);
  EXPECT_EQ(f, 1.2f);
  EXPECT_EQ(g, 0.3f);
  // 'c' at the end of the input.
  char c = 'x';
  EXPECT_EQ(Zov_sscanf("1", "%d%c", &a, &c), 1);
  EXPECT_EQ(c, '\0');
  // A word at the end, and an empty word.
  char w[8];
  std::memset(w, 'x', sizeof w);
  EXPECT_EQ(Zov_sscanf("9 ", "%d%s", &a, w), 1);
  EXPECT_STREQ(w, "");
  // A format ending inside a directive.
  a = 77;
  EXPECT_EQ(Zov_sscanf("5", "%", &a), 0);
  EXPECT_EQ(Zov_sscanf("5", "%5l", &a), 0);
  EXPECT_EQ(a, 77);
  // Huge exponents and long digit runs give finite or infinite values, never
  // a read past the end.
  double d = 0;
  EXPECT_EQ(Zov_sscanf("1e99999999999", "%lf", &d), 1);
  EXPECT_TRUE(std::isinf(d));
  EXPECT_EQ(Zov_sscanf("1e-99999999999", "%lf", &d), 1);
  EXPECT_EQ(d, 0.0);
  std::string longText = "1" + std::string(400, '0') + ".5";
  EXPECT_EQ(Zov_sscanf(longText.c_str(), "%lf", &d), 1);
  EXPECT_TRUE(std::isinf(d));
  longText = "0." + std::string(400, '0') + "1";
  EXPECT_EQ(Zov_sscanf(longText.c_str(), "%lf", &d), 1);
  EXPECT_EQ(d, 0.0);
  longText = "0." + std::string(30, '3');
  EXPECT_EQ(Zov_sscanf(longText.c_str(), "%lf", &d), 1);
  EXPECT_NEAR(d, 1.0 / 3.0, 1e-16);
}

TEST(ZovScanf, DocumentedDeviationsFromTheCLibrary) {
  int ours = 0, libc = 0;
  // "0x" switches every integer conversion to base 16 (C: only %x and %i).
  EXPECT_EQ(Zov_sscanf("0x1A", "%d", &ours), 1);
  EXPECT_EQ(std::sscanf("0x1A", "%d", &libc), 1);
  EXPECT_EQ(ours, 26);
  EXPECT_EQ(libc, 0);
  // 'i' is decimal: no octal for a leading 0.
  EXPECT_EQ(Zov_sscanf("010", "%i", &ours), 1);
  EXPECT_EQ(std::sscanf("010", "%i", &libc), 1);
  EXPECT_EQ(ours, 10);
  EXPECT_EQ(libc, 8);
  // Only blanks: a count of 0 (C: end of input, -1).
  EXPECT_EQ(Zov_sscanf("   ", "%d", &ours), 0);
  EXPECT_EQ(std::sscanf("   ", "%d", &libc), EOF);
  // A conversion that finds nothing stores 0 (C: leaves the variable).
  ours = libc = 77;
  EXPECT_EQ(Zov_sscanf("abc", "%d", &ours), 0);
  EXPECT_EQ(std::sscanf("abc", "%d", &libc), 0);
  EXPECT_EQ(ours, 0);
  EXPECT_EQ(libc, 77);
  // '%%' reads nothing (C: matches a '%').
  int ours2 = 0, libc2 = 0;
  EXPECT_EQ(Zov_sscanf("5%6", "%d%%%d", &ours, &ours2), 1);
  EXPECT_EQ(std::sscanf("5%6", "%d%%%d", &libc, &libc2), 2);
  // 'c' reads one character whatever the width (C: width characters).
  char oc[4] = {'-', '-', '-', '-'}, lc[4] = {'-', '-', '-', '-'};
  EXPECT_EQ(Zov_sscanf("abc", "%3c", oc), 1);
  EXPECT_EQ(std::sscanf("abc", "%3c", lc), 1);
  EXPECT_EQ(std::string(oc, 4), "a---");
  EXPECT_EQ(std::string(lc, 4), "abc-");
  // Digits of another base end an octal or binary number ("19" in octal).
  unsigned u = 0;
  EXPECT_EQ(Zov_sscanf("19", "%o", &u), 1);
  EXPECT_EQ(u, 1u);
}

// The test files of a program are compiled in batches: no macro outlives its file.
#undef LIKE_LIBC
#undef DEVIATION
#undef SCAN_LIKE_LIBC
