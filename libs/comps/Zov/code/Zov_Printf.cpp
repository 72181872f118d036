// Formatted output and input engines of the core library. See
// Zov_Printf.h for the accepted directives and the deviations from the C
// library. Neither engine allocates: numbers are built in small stack buffers
// and written one character at a time through an output routine.
#include "Zov_Printf.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

// Format flags (bit values).
const unsigned FLAGS_ZEROPAD = 1u;
const unsigned FLAGS_LEFT = 2u;
const unsigned FLAGS_PLUS = 4u;
const unsigned FLAGS_SPACE = 8u;
const unsigned FLAGS_HASH = 16u;
const unsigned FLAGS_UPPERCASE = 32u;
const unsigned FLAGS_CHAR = 64u;
const unsigned FLAGS_SHORT = 128u;
const unsigned FLAGS_LONG = 256u;
const unsigned FLAGS_LONG_LONG = 512u;
const unsigned FLAGS_PRECISION = 1024u;
// Input engine only: '*' after '%' (assignment suppression).
const unsigned FLAGS_SUPPRESS = 2048u;

// Limits of the engines.
const size_t PRINTF_NTOA_BUFFER_SIZE = 32u;
const size_t PRINTF_FTOA_BUFFER_SIZE = 32u;
const unsigned PRINTF_DEFAULT_FLOAT_PRECISION = 6u;
const double PRINTF_MAX_FLOAT = 1e9;

// Widths and precisions taken from the format saturate here, so that a long
// digit run cannot wrap around.
const unsigned FIELD_LIMIT = 0x7FFFFFFFu;

// Digits of the whole part of a double: at most 309 (DBL_MAX < 2^1024).
const size_t BIG_WHOLE_DIGITS = 320u;

const uint64_t kPow10[] = {1u,           10u,           100u,           1000u,          10000u,
                           100000u,      1000000u,      10000000u,      100000000u,     1000000000u};

// ---------------------------------------------------------------------------
// Output routines: store one character at an index.

typedef void (*OutFct)(char c, char* buffer, size_t idx, size_t maxlen);

void OutBuffer(char c, char* buffer, size_t idx, size_t maxlen) {
  if (idx < maxlen) buffer[idx] = c;
}

void OutNull(char, char*, size_t, size_t) {}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Parses a decimal field of the format, saturating at FIELD_LIMIT.
unsigned ParseField(const char** ppFormat) {
  unsigned v = 0u;
  while (IsDigit(**ppFormat)) {
    const unsigned d = static_cast<unsigned>(**ppFormat - '0');
    v = (v > (FIELD_LIMIT - d) / 10u) ? FIELD_LIMIT : v * 10u + d;
    ++*ppFormat;
  }
  return v;
}

// The flag characters of a directive, in any order and number. When scanning,
// '*' among them suppresses the assignment.
unsigned ParseFlags(const char** ppFormat, bool bScanning) {
  unsigned flags = 0u;
  for (;; ++*ppFormat) {
    switch (**ppFormat) {
      case '0': flags |= FLAGS_ZEROPAD; break;
      case '-': flags |= FLAGS_LEFT; break;
      case '+': flags |= FLAGS_PLUS; break;
      case ' ': flags |= FLAGS_SPACE; break;
      case '#': flags |= FLAGS_HASH; break;
      case '*':
        if (!bScanning) return flags;
        flags |= FLAGS_SUPPRESS;
        break;
      default: return flags;
    }
  }
}

// The length modifier of a directive: 'hh', 'h', 'l' or 'll'.
unsigned ParseLength(const char** ppFormat) {
  const char*& format = *ppFormat;
  if (*format == 'l') {
    ++format;
    if (*format != 'l') return FLAGS_LONG;
    ++format;
    return FLAGS_LONG | FLAGS_LONG_LONG;
  }
  if (*format == 'h') {
    ++format;
    if (*format != 'h') return FLAGS_SHORT;
    ++format;
    return FLAGS_CHAR;
  }
  return 0u;
}

// Outputs a text that was built backwards (buf[len - 1] first), padded with
// spaces to the width: before it unless FLAGS_LEFT or FLAGS_ZEROPAD, after it
// with FLAGS_LEFT.
size_t OutRev(OutFct out, char* buffer, size_t idx, size_t maxlen, const char* buf, size_t len, unsigned width,
              unsigned flags) {
  const size_t start = idx;
  if (!(flags & FLAGS_LEFT) && !(flags & FLAGS_ZEROPAD)) {
    for (size_t i = len; i < width; ++i) out(' ', buffer, idx++, maxlen);
  }
  while (len) out(buf[--len], buffer, idx++, maxlen);
  if (flags & FLAGS_LEFT) {
    while (idx - start < width) out(' ', buffer, idx++, maxlen);
  }
  return idx;
}

// The base of an integer conversion (d, i, u, x, X, o, b).
unsigned ConvBase(char conv) {
  if (conv == 'x' || conv == 'X') return 16u;
  if (conv == 'o') return 8u;
  if (conv == 'b') return 2u;
  return 10u;
}

// The sign a number is written with: '-' when negative, else '+' or ' ' as
// the flags ask; 0 for none.
char SignChar(bool negative, unsigned flags) {
  if (negative) return '-';
  if (flags & FLAGS_PLUS) return '+';
  if (flags & FLAGS_SPACE) return ' ';
  return 0;
}

// OutRev of the digits built backwards in buf (size bytes), after their sign
// (SignChar) is added where the buffer has room for it.
size_t OutRevSigned(OutFct out, char* buffer, size_t idx, size_t maxlen, char* buf, size_t len, size_t size,
                    bool negative, unsigned width, unsigned flags) {
  const char sign = SignChar(negative, flags);
  if (sign && len < size) buf[len++] = sign;
  return OutRev(out, buffer, idx, maxlen, buf, len, width, flags);
}

// ---------------------------------------------------------------------------
// Integer conversions.

size_t NtoaFormat(OutFct out, char* buffer, size_t idx, size_t maxlen, char* buf, size_t len, bool negative,
                  unsigned base, unsigned prec, unsigned width, unsigned flags) {
  // The '#' prefix: "0x"/"0X" or "0b" for hex and binary, '0' for octal. As in
  // C it counts toward the width, so zero padding leaves room for it; digits
  // are never dropped for it (a text longer than the width just overflows it).
  size_t prefix = 0u;
  if (flags & FLAGS_HASH) prefix = (base == 16u || base == 2u) ? 2u : (base == 8u ? 1u : 0u);
  // The precision is a minimum digit count whatever the alignment (as in C);
  // only the zero padding to the width belongs to the right-aligned form.
  while (len < prec && len < PRINTF_NTOA_BUFFER_SIZE) buf[len++] = '0';
  if (!(flags & FLAGS_LEFT) && (flags & FLAGS_ZEROPAD)) {
    size_t padTo = width;
    if (padTo && (negative || (flags & (FLAGS_PLUS | FLAGS_SPACE)))) --padTo;
    padTo = padTo > prefix ? padTo - prefix : 0u;
    while (len < padTo && len < PRINTF_NTOA_BUFFER_SIZE) buf[len++] = '0';
  }
  if (flags & FLAGS_HASH) {
    if (base == 16u && len < PRINTF_NTOA_BUFFER_SIZE) {
      buf[len++] = (flags & FLAGS_UPPERCASE) ? 'X' : 'x';
    } else if (base == 2u && len < PRINTF_NTOA_BUFFER_SIZE) {
      buf[len++] = 'b';
    }
    if (len < PRINTF_NTOA_BUFFER_SIZE) buf[len++] = '0';
  }
  return OutRevSigned(out, buffer, idx, maxlen, buf, len, PRINTF_NTOA_BUFFER_SIZE, negative, width, flags);
}

size_t Ntoa(OutFct out, char* buffer, size_t idx, size_t maxlen, uint64_t value, bool negative, unsigned base,
            unsigned prec, unsigned width, unsigned flags) {
  char buf[PRINTF_NTOA_BUFFER_SIZE];
  size_t len = 0u;
  if (!value) flags &= ~FLAGS_HASH;
  if (!(flags & FLAGS_PRECISION) || value) {
    do {
      const unsigned digit = static_cast<unsigned>(value % base);
      buf[len++] = static_cast<char>(digit < 10u ? '0' + digit : ((flags & FLAGS_UPPERCASE) ? 'A' : 'a') + digit - 10u);
      value /= base;
    } while (value && len < PRINTF_NTOA_BUFFER_SIZE);
  }
  return NtoaFormat(out, buffer, idx, maxlen, buf, len, negative, base, prec, width, flags);
}

// Magnitude of a signed value without overflow (the magnitude of the most
// negative value is representable as unsigned).
uint64_t Magnitude(int64_t v) { return v < 0 ? 0u - static_cast<uint64_t>(v) : static_cast<uint64_t>(v); }

// ---------------------------------------------------------------------------
// Float conversion.

// Exact decimal digits of the integral double value (value >= 2^64), most
// significant first, into digits[BIG_WHOLE_DIGITS]; returns their count. The
// value is m * 2^e with a 53-bit m; it is spread over 32-bit words and divided
// by 10^9 repeatedly. No heap: at most 33 words on the stack.
size_t BigWholeDigits(double value, char* digits) {
  int exp2 = 0;
  const double mant = std::frexp(value, &exp2);  // value = mant * 2^exp2, mant in [0.5, 1)
  uint64_t m = static_cast<uint64_t>(std::ldexp(mant, 53));
  int shift = exp2 - 53;  // >= 12 for value >= 2^64
  uint32_t words[34] = {0};
  size_t n = 0;
  {
    const int wordShift = shift / 32;
    const int bitShift = shift % 32;
    // m << bitShift needs up to 85 bits: three words.
    const uint64_t lo = m << bitShift;
    const uint64_t hi = bitShift ? (m >> (64 - bitShift)) : 0u;
    words[wordShift] = static_cast<uint32_t>(lo);
    words[wordShift + 1] = static_cast<uint32_t>(lo >> 32);
    words[wordShift + 2] = static_cast<uint32_t>(hi);
    n = static_cast<size_t>(wordShift) + 3u;
    while (n > 0 && words[n - 1] == 0) --n;
  }
  char rev[BIG_WHOLE_DIGITS];
  size_t len = 0;
  while (n > 0) {
    uint64_t rem = 0;
    for (size_t i = n; i-- > 0;) {
      const uint64_t cur = (rem << 32) | words[i];
      words[i] = static_cast<uint32_t>(cur / 1000000000u);
      rem = cur % 1000000000u;
    }
    while (n > 0 && words[n - 1] == 0) --n;
    // Inner chunks have exactly nine digits, the leading one no leading zeros.
    for (unsigned k = 0; k < 9u && (n > 0 || rem > 0) && len < BIG_WHOLE_DIGITS; ++k) {
      rev[len++] = static_cast<char>('0' + rem % 10u);
      rem /= 10u;
    }
  }
  for (size_t i = 0; i < len; ++i) digits[i] = rev[len - 1 - i];
  return len;
}

// Magnitudes above PRINTF_MAX_FLOAT (formerly printed as nothing): the same
// rounding rules as the small path, but the whole part is printed exactly and
// the text is streamed rather than built in the 32-character buffer.
size_t FtoaLarge(OutFct out, char* buffer, size_t idx, size_t maxlen, double value, bool negative, unsigned prec,
                 unsigned width, unsigned flags) {
  const unsigned extra = prec > 9u ? prec - 9u : 0u;
  const unsigned p = prec - extra;  // computed fraction digits, at most 9
  char whole[BIG_WHOLE_DIGITS];
  size_t wholeLen = 0;
  uint64_t frac = 0;
  if (value < 18446744073709551616.0) {  // 2^64: the whole part fits 64 bits
    uint64_t w = static_cast<uint64_t>(value);
    const double rest = value - static_cast<double>(w);  // exact
    if (p == 0u) {
      if (rest > 0.5 || (rest == 0.5 && (w & 1u))) ++w;
    } else {
      const double tmp = rest * static_cast<double>(kPow10[p]);
      frac = static_cast<uint64_t>(tmp);
      const double diff = tmp - static_cast<double>(frac);
      if (diff > 0.5 || (diff == 0.5 && (frac == 0u || (frac & 1u)))) {
        ++frac;
        if (frac >= kPow10[p]) {
          frac = 0;
          ++w;
        }
      }
    }
    char rev[24];
    size_t n = 0;
    do {
      rev[n++] = static_cast<char>('0' + w % 10u);
      w /= 10u;
    } while (w);
    for (size_t i = 0; i < n; ++i) whole[i] = rev[n - 1 - i];
    wholeLen = n;
  } else {
    wholeLen = BigWholeDigits(value, whole);  // integral: no fraction
  }

  const bool sign = negative || (flags & (FLAGS_PLUS | FLAGS_SPACE));
  const size_t textLen = (sign ? 1u : 0u) + wholeLen + (prec ? 1u + static_cast<size_t>(prec) : 0u);
  size_t zeros = 0;
  if (!(flags & FLAGS_LEFT) && (flags & FLAGS_ZEROPAD) && width > textLen) zeros = width - textLen;
  const size_t total = textLen + zeros;

  const size_t start = idx;
  if (!(flags & FLAGS_LEFT) && !(flags & FLAGS_ZEROPAD)) {
    for (size_t i = total; i < width; ++i) out(' ', buffer, idx++, maxlen);
  }
  const char signChar = SignChar(negative, flags);
  if (signChar) out(signChar, buffer, idx++, maxlen);
  for (size_t i = 0; i < zeros; ++i) out('0', buffer, idx++, maxlen);
  for (size_t i = 0; i < wholeLen; ++i) out(whole[i], buffer, idx++, maxlen);
  if (prec) {
    out('.', buffer, idx++, maxlen);
    char fd[9];
    for (unsigned i = p; i-- > 0;) {
      fd[i] = static_cast<char>('0' + frac % 10u);
      frac /= 10u;
    }
    for (unsigned i = 0; i < p; ++i) out(fd[i], buffer, idx++, maxlen);
    for (unsigned i = 0; i < extra; ++i) out('0', buffer, idx++, maxlen);
  }
  if (flags & FLAGS_LEFT) {
    while (idx - start < width) out(' ', buffer, idx++, maxlen);
  }
  return idx;
}

size_t Ftoa(OutFct out, char* buffer, size_t idx, size_t maxlen, double value, unsigned prec, unsigned width,
            unsigned flags) {
  char buf[PRINTF_FTOA_BUFFER_SIZE];
  size_t len = 0u;

  if (value != value) return OutRev(out, buffer, idx, maxlen, "nan", 3u, width, flags);
  if (value < -std::numeric_limits<double>::max()) return OutRev(out, buffer, idx, maxlen, "fni-", 4u, width, flags);
  if (value > std::numeric_limits<double>::max()) {
    return OutRev(out, buffer, idx, maxlen, (flags & FLAGS_PLUS) ? "fni+" : "fni", (flags & FLAGS_PLUS) ? 4u : 3u,
                  width, flags);
  }

  bool negative = false;
  if (value < 0) {  // -0.0 counts as not negative
    negative = true;
    value = 0 - value;
  }
  if (!(flags & FLAGS_PRECISION)) prec = PRINTF_DEFAULT_FLOAT_PRECISION;

  if (value > PRINTF_MAX_FLOAT) return FtoaLarge(out, buffer, idx, maxlen, value, negative, prec, width, flags);

  // A precision above 9: one '0' per excess digit at the end of the text (as
  // far as the buffer reaches), then on with precision 9.
  while (len < PRINTF_FTOA_BUFFER_SIZE && prec > 9u) {
    buf[len++] = '0';
    --prec;
  }
  if (prec > 9u) prec = 9u;

  unsigned whole = static_cast<unsigned>(value);  // value <= 1e9
  const double rest = value - static_cast<double>(whole);
  if (prec == 0u) {
    // No fraction: a rest above 0.5 carries; exactly 0.5 rounds half to even.
    if (rest > 0.5 || (rest == 0.5 && (whole & 1u))) ++whole;
  } else {
    const double tmp = rest * static_cast<double>(kPow10[prec]);
    uint64_t frac = static_cast<uint64_t>(tmp);
    const double diff = tmp - static_cast<double>(frac);
    if (diff > 0.5 || (diff == 0.5 && (frac == 0u || (frac & 1u)))) {
      ++frac;
      // Roll over (0.99 with precision 1 is 1.0); also for the half case,
      // where an odd 9...9 would otherwise grow an extra digit.
      if (frac >= kPow10[prec]) {
        frac = 0;
        ++whole;
      }
    }
    unsigned count = prec;
    while (len < PRINTF_FTOA_BUFFER_SIZE) {
      --count;
      buf[len++] = static_cast<char>('0' + frac % 10u);
      if (!(frac /= 10u)) break;
    }
    while (len < PRINTF_FTOA_BUFFER_SIZE && count-- > 0u) buf[len++] = '0';
    if (len < PRINTF_FTOA_BUFFER_SIZE) buf[len++] = '.';
  }

  while (len < PRINTF_FTOA_BUFFER_SIZE) {
    buf[len++] = static_cast<char>('0' + whole % 10u);
    if (!(whole /= 10u)) break;
  }

  if (!(flags & FLAGS_LEFT) && (flags & FLAGS_ZEROPAD)) {
    if (width && (negative || (flags & (FLAGS_PLUS | FLAGS_SPACE)))) --width;
    while (len < width && len < PRINTF_FTOA_BUFFER_SIZE) buf[len++] = '0';
  }
  return OutRevSigned(out, buffer, idx, maxlen, buf, len, PRINTF_FTOA_BUFFER_SIZE, negative, width, flags);
}

// ---------------------------------------------------------------------------
// Output engine, main walk.

size_t Vsnprintf(OutFct out, char* buffer, const size_t maxlen, const char* format, va_list va) {
  size_t idx = 0u;
  while (*format) {
    if (*format != '%') {
      out(*format, buffer, idx++, maxlen);
      ++format;
      continue;
    }
    ++format;

    unsigned flags = ParseFlags(&format, false);

    unsigned width = 0u;
    if (IsDigit(*format)) {
      width = ParseField(&format);
    } else if (*format == '*') {
      const int w = va_arg(va, int);
      if (w < 0) {
        flags |= FLAGS_LEFT;
        width = 0u - static_cast<unsigned>(w);
      } else {
        width = static_cast<unsigned>(w);
      }
      ++format;
    }

    unsigned precision = 0u;
    if (*format == '.') {
      flags |= FLAGS_PRECISION;
      ++format;
      if (IsDigit(*format)) {
        precision = ParseField(&format);
      } else if (*format == '*') {
        const int p = va_arg(va, int);
        precision = p > 0 ? static_cast<unsigned>(p) : 0u;
        ++format;
      }
    }

    flags |= ParseLength(&format);

    const char conv = *format;
    switch (conv) {
      case '\0':
        // The format ends inside a directive: stop at its terminating 0.
        continue;
      case 'd':
      case 'i':
      case 'u':
      case 'x':
      case 'X':
      case 'o':
      case 'b': {
        const unsigned base = ConvBase(conv);
        if (base == 10u) flags &= ~FLAGS_HASH;
        if (conv == 'X') flags |= FLAGS_UPPERCASE;
        if (conv != 'i' && conv != 'd') flags &= ~(FLAGS_PLUS | FLAGS_SPACE);
        if (flags & FLAGS_PRECISION) flags &= ~FLAGS_ZEROPAD;

        if (conv == 'i' || conv == 'd') {
          if (flags & FLAGS_LONG_LONG) {
            const long long v = va_arg(va, long long);
            idx = Ntoa(out, buffer, idx, maxlen, Magnitude(v), v < 0, base, precision, width, flags);
          } else if (flags & FLAGS_LONG) {
            const long v = va_arg(va, long);
            idx = Ntoa(out, buffer, idx, maxlen, Magnitude(v), v < 0, base, precision, width, flags);
          } else if (flags & FLAGS_CHAR) {
            // The low 8 bits as an unsigned value: '%hhd' of -1 is "255".
            const unsigned v = static_cast<unsigned char>(va_arg(va, int));
            idx = Ntoa(out, buffer, idx, maxlen, v, false, base, precision, width, flags);
          } else if (flags & FLAGS_SHORT) {
            const int v = static_cast<int16_t>(static_cast<uint16_t>(va_arg(va, int)));
            idx = Ntoa(out, buffer, idx, maxlen, Magnitude(v), v < 0, base, precision, width, flags);
          } else {
            const int v = va_arg(va, int);
            idx = Ntoa(out, buffer, idx, maxlen, Magnitude(v), v < 0, base, precision, width, flags);
          }
        } else {
          uint64_t v = 0u;
          if (flags & FLAGS_LONG_LONG) {
            v = va_arg(va, unsigned long long);
          } else if (flags & FLAGS_LONG) {
            v = va_arg(va, unsigned long);
          } else if (flags & FLAGS_CHAR) {
            v = static_cast<unsigned char>(va_arg(va, unsigned int));
          } else if (flags & FLAGS_SHORT) {
            v = static_cast<uint16_t>(va_arg(va, unsigned int));
          } else {
            v = va_arg(va, unsigned int);
          }
          idx = Ntoa(out, buffer, idx, maxlen, v, false, base, precision, width, flags);
        }
        ++format;
        break;
      }
      case 'f':
      case 'F':
        if (conv == 'F') flags |= FLAGS_UPPERCASE;
        idx = Ftoa(out, buffer, idx, maxlen, va_arg(va, double), precision, width, flags);
        ++format;
        break;
      case 'c': {
        unsigned l = 1u;
        if (!(flags & FLAGS_LEFT)) {
          while (l++ < width) out(' ', buffer, idx++, maxlen);
        }
        out(static_cast<char>(va_arg(va, int)), buffer, idx++, maxlen);
        if (flags & FLAGS_LEFT) {
          while (l++ < width) out(' ', buffer, idx++, maxlen);
        }
        ++format;
        break;
      }
      case 's': {
        const char* p = va_arg(va, const char*);
        if (!p) {
          // Not read: the C library's text, which it drops entirely when the
          // precision cannot hold it.
          p = ((flags & FLAGS_PRECISION) && precision < 6u) ? "" : "(null)";
        }
        size_t l = 0u;
        while ((!(flags & FLAGS_PRECISION) || l < precision) && p[l]) ++l;  // never past the precision
        if (!(flags & FLAGS_LEFT)) {
          for (size_t i = l; i < width; ++i) out(' ', buffer, idx++, maxlen);
        }
        for (size_t i = 0; i < l; ++i) out(p[i], buffer, idx++, maxlen);
        if (flags & FLAGS_LEFT) {
          for (size_t i = l; i < width; ++i) out(' ', buffer, idx++, maxlen);
        }
        ++format;
        break;
      }
      case 'p': {
        // Full pointer width: 8 hex digits on a 32-bit target, 16 on a 64-bit
        // host; upper case, zero-padded, no prefix.
        width = static_cast<unsigned>(sizeof(void*) * 2u);
        flags |= FLAGS_ZEROPAD | FLAGS_UPPERCASE;
        flags &= ~(FLAGS_HASH | FLAGS_PLUS | FLAGS_SPACE | FLAGS_PRECISION);
        const uint64_t v = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(va_arg(va, void*)));
        idx = Ntoa(out, buffer, idx, maxlen, v, false, 16u, 0u, width, flags);
        ++format;
        break;
      }
      case '%':
        out('%', buffer, idx++, maxlen);
        ++format;
        break;
      default:
        out(conv, buffer, idx++, maxlen);
        ++format;
        break;
    }
  }

  // Terminate at the index, or in the last byte when the output was cut.
  if (maxlen) out('\0', buffer, idx < maxlen ? idx : maxlen - 1u, maxlen);
  return idx;
}

// ---------------------------------------------------------------------------
// Input engine.

// Blanks of the input engine: 0, TAB, LF, CR and space. The terminating 0 is
// tested separately wherever the input advances.
bool IsInputBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

void SkipBlanks(const char** ppIn) {
  while (IsInputBlank(**ppIn)) ++*ppIn;
}

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 99;
}

// Stores the low bytes of an unsigned value through a pointer argument.
void StoreInteger(void* p, uint64_t v, unsigned flags) {
  if (!p) return;
  if (flags & FLAGS_LONG_LONG) {
    const uint64_t t = v;
    std::memcpy(p, &t, sizeof(t));
  } else if (flags & FLAGS_LONG) {
    const unsigned long t = static_cast<unsigned long>(v);
    std::memcpy(p, &t, sizeof(t));
  } else if (flags & FLAGS_CHAR) {
    const uint8_t t = static_cast<uint8_t>(v);
    std::memcpy(p, &t, sizeof(t));
  } else if (flags & FLAGS_SHORT) {
    const uint16_t t = static_cast<uint16_t>(v);
    std::memcpy(p, &t, sizeof(t));
  } else {
    const uint32_t t = static_cast<uint32_t>(v);
    std::memcpy(p, &t, sizeof(t));
  }
}

// Reads an integer; returns true when at least one digit was taken.
bool ScanInteger(const char** ppIn, unsigned base, size_t limit, uint64_t* pValue) {
  const char* in = *ppIn;
  size_t used = 0u;
  bool negative = false;
  bool digits = false;
  uint64_t v = 0u;
  SkipBlanks(&in);
  if (used < limit && (*in == '-' || *in == '+')) {
    negative = (*in == '-');
    ++in;
    ++used;
  }
  if (used < limit && *in == '0') {
    digits = true;
    ++in;
    ++used;
    if (used < limit && (*in == 'x' || *in == 'X')) {
      base = 16u;
      ++in;
      ++used;
    }
  }
  while (used < limit) {
    const int d = DigitValue(*in);
    if (d >= static_cast<int>(base)) break;
    v = v * base + static_cast<unsigned>(d);  // unsigned: wraps, never undefined
    digits = true;
    ++in;
    ++used;
  }
  *ppIn = in;
  *pValue = negative ? 0u - v : v;
  return digits;
}

// 10^n as a double, applied in exact steps of at most 10^22.
double ScalePow10(double v, long n) {
  static const double kP[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                              1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  while (n > 0 && v != 0 && !std::isinf(v)) {
    const long s = n > 22 ? 22 : n;
    v *= kP[s];
    n -= s;
  }
  while (n < 0 && v != 0 && !std::isinf(v)) {
    const long s = -n > 22 ? 22 : -n;
    v /= kP[s];
    n += s;
  }
  return v;
}

// Reads a float: [-|+] digits [. digits] [e|E [-|+] digits]. The digits are
// gathered exactly (up to 18 significant ones) into an integer m and a power
// of ten p; when m < 2^53 and |p| <= 22 (after the adjustments below) the
// result is correctly rounded, otherwise it is scaled in steps of 10^22.
// Returns true when at least one mantissa digit was taken.
bool ScanFloat(const char** ppIn, size_t limit, double* pValue) {
  const char* in = *ppIn;
  size_t used = 0u;
  bool negative = false;
  bool digits = false;
  bool dot = false;
  uint64_t mant = 0u;
  long scale = 0;  // power of ten applied to mant
  SkipBlanks(&in);
  if (used < limit && (*in == '-' || *in == '+')) {
    negative = (*in == '-');
    ++in;
    ++used;
  }
  while (used < limit) {
    const char c = *in;
    if (IsDigit(c)) {
      digits = true;
      if (mant < 100000000000000000ull) {  // 10^17: room for two more digits
        mant = mant * 10u + static_cast<unsigned>(c - '0');
        if (dot) --scale;
      } else if (!dot) {
        ++scale;  // dropped digit of the whole part
      }
    } else if (c == '.' && !dot) {
      dot = true;
    } else {
      break;
    }
    ++in;
    ++used;
  }
  if (digits && used < limit && (*in == 'e' || *in == 'E')) {
    ++in;
    ++used;
    bool expNegative = false;
    if (used < limit && (*in == '-' || *in == '+')) {
      expNegative = (*in == '-');
      ++in;
      ++used;
    }
    long e = 0;
    while (used < limit && IsDigit(*in)) {
      if (e < 100000) e = e * 10 + (*in - '0');
      ++in;
      ++used;
    }
    scale += expNegative ? -e : e;
  }
  // Clinger's fast path: a mantissa below 2^53 is exact as a double, and so
  // is every power of ten up to 10^22, so one multiplication or division
  // rounds once, correctly. Trailing zeros of the mantissa ("1.0e-22") and
  // spare room below 2^53 ("1e23" as 10 x 10^22) bring more texts into it.
  const uint64_t kExactMantissa = 1ull << 53;
  while (scale < -22 && mant != 0u && mant % 10u == 0u) {
    mant /= 10u;
    ++scale;
  }
  while (scale > 22 && mant != 0u && mant < kExactMantissa / 10u) {
    mant *= 10u;
    --scale;
  }
  double v = ScalePow10(static_cast<double>(mant), scale);
  *ppIn = in;
  *pValue = negative ? -v : v;
  return digits;
}

}  // namespace

int Zov_vsnprintf(char* buffer, Zov_UInt bufsz, const char* format, va_list arg) {
  if (!format) format = "";
  const size_t n = Vsnprintf(buffer ? OutBuffer : OutNull, buffer, buffer ? bufsz : 0u, format, arg);
  return n > static_cast<size_t>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                  : static_cast<int>(n);
}

int Zov_snprintf(char* buffer, Zov_UInt bufsz, const char* format, ...) {
  va_list va;
  va_start(va, format);
  const int r = Zov_vsnprintf(buffer, bufsz, format, va);
  va_end(va);
  return r;
}

int Zov_vsscanf(const char* s, const char* format, va_list arg) {
  if (!s || !format || !*s) return -1;
  const char* in = s;
  int count = 0;
  while (*format) {
    if (*format != '%') {
      if (IsInputBlank(*format)) {
        SkipBlanks(&in);  // a blank matches any number of blanks
      } else if (*in != *format) {
        return count;  // also at the end of the input
      } else {
        ++in;
      }
      ++format;
      continue;
    }
    ++format;

    // Directive: flags, width, precision and length as in the output engine;
    // '*' suppresses the assignment and takes no argument.
    unsigned flags = ParseFlags(&format, true);
    const unsigned width = ParseField(&format);
    if (*format == '*') {
      flags |= FLAGS_SUPPRESS;
      ++format;
    }
    if (*format == '.') {
      flags |= FLAGS_PRECISION;
      ++format;
      if (*format == '*') {
        ++format;
      } else {
        (void)ParseField(&format);
      }
    }
    flags |= ParseLength(&format);
    const size_t limit = width ? width : static_cast<size_t>(-1);
    const bool store = !(flags & FLAGS_SUPPRESS);

    const char conv = *format;
    if (!conv) break;  // the format ends inside a directive
    ++format;
    switch (conv) {
      case 'd':
      case 'i':
      case 'u':
      case 'x':
      case 'X':
      case 'o':
      case 'b': {
        const unsigned base = ConvBase(conv);
        uint64_t v = 0u;
        const bool ok = ScanInteger(&in, base, limit, &v);
        if (store) {
          StoreInteger(va_arg(arg, void*), v, flags);
          if (ok) ++count;
        }
        break;
      }
      case 'f':
      case 'F': {
        double v = 0.0;
        const bool ok = ScanFloat(&in, limit, &v);
        if (store) {
          if (flags & FLAGS_LONG) {
            double* p = va_arg(arg, double*);
            if (p) *p = v;
          } else {
            float* p = va_arg(arg, float*);
            if (p) *p = static_cast<float>(v);
          }
          if (ok) ++count;
        }
        break;
      }
      case 'c': {
        const char c = *in;
        if (c) ++in;
        if (store) {
          char* p = va_arg(arg, char*);
          if (p) *p = c;
          if (c) ++count;
        }
        break;
      }
      case 's': {
        SkipBlanks(&in);
        char* p = store ? va_arg(arg, char*) : nullptr;
        size_t n = 0u;
        while (*in && !IsInputBlank(*in) && n < limit) {
          if (p) p[n] = *in;
          ++n;
          ++in;
        }
        if (p) p[n] = '\0';
        if (store && n) ++count;
        break;
      }
      case 'p':
        if (store) (void)va_arg(arg, void*);
        break;
      default:
        break;  // '%' and unknown conversions read nothing
    }
  }
  return count;
}

int Zov_sscanf(const char* buffer, const char* format, ...) {
  va_list va;
  va_start(va, format);
  const int r = Zov_vsscanf(buffer, format, va);
  va_end(va);
  return r;
}
