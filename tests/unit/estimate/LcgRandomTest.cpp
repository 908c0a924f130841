/*
 * Pins the first three draws of a default-constructed generator, a sequence the lifespan estimate
 * tests rely on.
 */
#include "estimate/LcgRandom.h"

#include <gtest/gtest.h>

namespace lifespan {
namespace {

TEST(LcgRandomTest, StartsFromTheSameStateEveryTime) {
  LcgRandom random;
  EXPECT_EQ(random.next(), 41);
  EXPECT_EQ(random.next(), 18467);
  EXPECT_EQ(random.next(), 6334);
}

} // namespace
} // namespace lifespan
