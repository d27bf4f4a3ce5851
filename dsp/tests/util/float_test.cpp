// The build must keep every product rounded before the sum, and NaN must never compare
// equal: the coefficient and pitch caches depend on both.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Opaque to the optimiser so the expression is evaluated at run time.
template <typename T>
T launder(T v) {
  volatile T x = v;
  return x;
}

TEST(FloatingPoint, MultiplyAddIsNotFused) {
  // a*b is 1 - 2^-60 exactly; rounded to a double it is 1.0, so a*b - 1 gives 0.
  // A fused multiply-add would keep the exact product and give -2^-60.
  const double a = launder(1.0 + std::ldexp(1.0, -30));
  const double b = launder(1.0 - std::ldexp(1.0, -30));
  const double c = launder(-1.0);
  EXPECT_EQ(a * b + c, 0.0);
  EXPECT_NE(std::fma(a, b, c), 0.0);
}

TEST(FloatingPoint, NaNComparesUnequalToEverything) {
  const double nan = launder(std::numeric_limits<double>::quiet_NaN());
  EXPECT_FALSE(nan == nan);
  EXPECT_TRUE(nan != nan);
  EXPECT_FALSE(nan < 1.0);
  EXPECT_FALSE(nan > 1.0);
  EXPECT_TRUE(launder(-0.0) == 0.0);
}

}  // namespace
