// Compact formatted output and input engines of the core library:
// the same results on every target, no locale and no heap.
//
// Output (Zov_snprintf, Zov_vsnprintf)
//   Directive: '%' [flags 0 - + space #] [width | *] [. [precision | *]]
//              [length hh | h | l | ll] conversion
//   Conversions: d i u x X o b (integers), f F (fixed-point float, double
//   argument), c, s, p, %. Any other conversion character is output as it
//   stands and the directive is dropped (no argument is taken): there are no
//   exponent forms (e, g), no wide characters and no z, j or t lengths.
//   The result is the length of the complete output without terminator, also
//   when it was cut; at most bufsz bytes are stored, the last being the
//   terminating 0 (nothing is stored when bufsz is 0). A null buffer only
//   measures.
//
//   Deviations from the C library, kept on purpose:
//   - 'p' prints the pointer as upper-case hex digits, zero-padded to the full
//     pointer width (8 digits on a 32-bit target, 16 on a 64-bit host),
//     without a "0x" prefix.
//   - 'hh' with 'd'/'i' prints the low 8 bits as an unsigned value: '%hhd' of
//     -1 gives "255".
//   - '#' with octal adds a '0' even after precision zeros ('%#.3o' of 8 gives
//     "0010"). (With a width, the prefix counts toward it as in C and no digit
//     is ever dropped for it: '%#08x' of 0x1234567 gives "0x1234567".)
//   - A negative precision from '*' is precision 0 (C: as if none was given).
//   - An integer text holds at most 32 characters (a 64-bit '%llb' keeps its
//     32 low digits).
//   - Floats: the fraction is rounded from (value - whole) * 10^precision in
//     double precision; a remainder of exactly 0.5 rounds to even (and up when
//     the fraction is 0); precision 0 rounds half to even. At most 9 fraction
//     digits are computed, further requested digits are zeros. -0.0 prints
//     without sign, NaN is "nan" (also for 'F' and negative NaN), infinities
//     are "inf"/"-inf"/"+inf"; '#' has no effect on floats. A float text of a
//     magnitude up to 1e9 is built in a 32-character buffer (zero padding and
//     extra precision zeros stop there).
//   - The length 'l' takes a long argument (32 bits on the firmware, as the
//     firmware's ABI gives; the host's long elsewhere).
//   Where the engines go beyond the plain design (safety):
//   - Floats whose magnitude exceeds 1e9 print all digits of their whole part
//     (exactly, like the C library's "%.*f") instead of nothing.
//   - A fraction raised at exactly one half carries into the whole part like
//     one raised above a half ('%.1f' of 0.95 gives "1.0", not "0.10").
//   - A format ending inside a directive stops at its terminating 0.
//   - A null 's' argument is not read: it prints "(null)", or nothing when a
//     precision below 6 is given (as the C library does).
//
// Input (Zov_sscanf, Zov_vsscanf)
//   Returns the number of conversions that completed (consumed at least one
//   digit, character or word), or -1 when the text or format is null or the
//   text is empty. Conversions: d i u x X o b (integers; "0x"/"0X" switches any
//   of them to base 16; a leading '-' negates, a leading '+' is accepted),
//   f F (float; double with 'l'), c (one character, blanks not skipped), s (a
//   word up to the next blank). Blanks are 0, TAB, LF, CR and space. A blank
//   in the format matches any number of blanks in the input, any other
//   character must equal the next input character or parsing ends.
//   - The width limits the characters taken by an integer, float or 's'
//     conversion. 's' stores at most width characters plus the terminating 0:
//     with "%15s" the destination must hold 16 bytes. Without a width the
//     destination must hold the whole word plus 1.
//   - A conversion that finds nothing still stores 0 (an empty word for 's')
//     and parsing goes on with the next directive; it is not counted.
//   - Integers accumulate in unsigned 64-bit arithmetic (an overflowing text
//     wraps modulo 2^64; nothing is undefined) and are stored as 8 bits ('hh'),
//     16 bits ('h'), 32 bits (no length), a long ('l') or 64 bits ('ll').
//   - Digits are those of the base; the conversion stops at the first other
//     character, which stays in the input.
//   - Floats: [-|+] digits [. digits] [e|E [-|+] digits]. Up to 18 significant
//     digits are gathered exactly as an integer m, with the text's value
//     m x 10^p. Trailing zeros of m are dropped while p < -22, and m takes
//     on zeros while p > 22 and m stays below 2^53. The result is the
//     correctly rounded double when then m < 2^53 (any text of up to 15
//     significant digits) and -22 <= p <= 22: "1.0e-22" (1 x 10^-22),
//     "1.6e-21" (16 x 10^-22), "1e23" (10 x 10^22). Outside that range the
//     value is scaled in steps of 10^22, each adding up to half an ulp of
//     error: "1.6e-22" (16 x 10^-23) may be an ulp off, and so may any text
//     of more than 15 significant digits. A second '.' ends the number.
//   - '*' after '%' suppresses the assignment (as in C: no argument is taken,
//     nothing is stored and the conversion is not counted); '.precision' is
//     parsed and ignored.
//   - 'p' takes its argument and stores nothing; '%' and other conversion
//     characters read nothing.
#ifndef ZOV_PRINTF_H
#define ZOV_PRINTF_H

#include <cstdarg>

#include "Zov_Types.h"

int Zov_snprintf(char* buffer, Zov_UInt bufsz, const char* format, ...);
int Zov_vsnprintf(char* buffer, Zov_UInt bufsz, const char* format, va_list arg);
int Zov_sscanf(const char* buffer, const char* format, ...);
int Zov_vsscanf(const char* s, const char* format, va_list arg);

#endif
