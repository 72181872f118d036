#include <gtest/gtest.h>

#include "Zov_Math.h"

// The quick division is the usual shift approximation of x / 255: exact at the
// multiples of 255 (so alpha 255 is neutral), never off by more than one step
// from the true quotient.
TEST(ZovMath, QuickDiv255ApproximatesDivisionBy255) {
  for (int a = 0; a < 256; ++a) {
    EXPECT_EQ(Zov_QUICKDIV_255(a * 255), a);
    for (int b = 0; b < 256; ++b) {
      const int x = a * b;
      const int q = Zov_QUICKDIV_255(x);
      EXPECT_GE(q, x / 255) << a << "*" << b;
      EXPECT_LE(q, (x + 254) / 255) << a << "*" << b;
    }
  }
}
