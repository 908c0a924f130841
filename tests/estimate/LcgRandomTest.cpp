/*
 * Pins the opening draws of a default-built generator, which the estimate's month depends on, and
 * holds 100000 draws to 0 through 32767.
 */
#include "LcgRandom.h"

#include <gtest/gtest.h>

namespace lifespan {
namespace {

TEST(LcgRandomTest, StartsFromTheSameStateEveryTime) {
  LcgRandom random;
  EXPECT_EQ(random.next(), 41);
  EXPECT_EQ(random.next(), 18467);
  EXPECT_EQ(random.next(), 6334);
}

TEST(LcgRandomTest, StaysWithinFifteenBits) {
  LcgRandom random;
  for (int draw = 0; draw < 100000; ++draw) {
    const auto value = random.next();
    ASSERT_GE(value, 0);
    ASSERT_LE(value, 32767);
  }
}

} // namespace
} // namespace lifespan
