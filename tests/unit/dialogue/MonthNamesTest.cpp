/*
 * Checks the text for month numbers: 1 to 12 have names, any other number gives an empty string,
 * and a death month without a name takes the birth month's instead.
 */
#include "dialogue/MonthNames.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <string_view>

namespace lifespan {
namespace {

TEST(NameMonthTest, NamesEachMonthInOrder) {
  const auto expected = std::to_array<std::string_view>(
      {"January", "February", "March", "April", "May", "June", "July", "Augest",
       "September", "October", "November", "December"});
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const auto month = static_cast<std::int32_t>(i + 1);
    SCOPED_TRACE(month);
    EXPECT_EQ(nameMonth(month), expected[i]);
  }
}

// 0 and 13 lie just outside the named range, and subtracting 1 from the minimum to get an index
// would overflow.
constexpr auto kUnnamedMonths = std::to_array<std::int32_t>(
    {0, 13, -4, std::numeric_limits<std::int32_t>::min(),
     std::numeric_limits<std::int32_t>::max()});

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
    EXPECT_EQ(nameDeathMonth(month, 3), "March");
    // A birth month of 0 has no name to fall back on, so the result stays empty.
    EXPECT_EQ(nameDeathMonth(month, 0), "");
  }
}

} // namespace
} // namespace lifespan
