/*
 * Pins the month names the dialogue shows: numbers 1 to 12 have a name and others give an empty
 * string. A death month without a name takes the birth month's instead, which may itself be empty.
 */
#include "dialogue/MonthNames.h"

#include <gtest/gtest.h>

#include <limits>

namespace lifespan {
namespace {

TEST(NameMonthTest, NamesEachMonthInOrder) {
  const char *const expected[] = {
      "January", "February", "March",     "April",   "May",      "June",
      "July",    "Augest",   "September", "October", "November", "December"};
  for (std::int32_t month = 1; month <= 12; ++month) {
    SCOPED_TRACE(month);
    EXPECT_EQ(nameMonth(month), expected[month - 1]);
  }
}

// 0 and 13 lie just outside the named range; the two limits catch index arithmetic that would
// overflow.
const std::int32_t kUnnamedMonths[] = {
    0, 13, -4, std::numeric_limits<std::int32_t>::min(),
    std::numeric_limits<std::int32_t>::max()};

TEST(NameMonthTest, NamesNothingForOtherNumbers) {
  for (const std::int32_t month : kUnnamedMonths) {
    SCOPED_TRACE(month);
    EXPECT_EQ(nameMonth(month), "");
  }
}

TEST(NameDeathMonthTest, NamesTheDeathMonthWhenItHasAName) {
  EXPECT_EQ(nameDeathMonth(1, 12), "January");
  EXPECT_EQ(nameDeathMonth(12, 40), "December");
}

TEST(NameDeathMonthTest, FallsBackOnTheBirthMonthForOtherNumbers) {
  for (const std::int32_t month : kUnnamedMonths) {
    SCOPED_TRACE(month);
    // Birth month 3 has a name to lend; 0 has none, so the result stays empty.
    EXPECT_EQ(nameDeathMonth(month, 3), "March");
    EXPECT_EQ(nameDeathMonth(month, 0), "");
  }
}

} // namespace
} // namespace lifespan
