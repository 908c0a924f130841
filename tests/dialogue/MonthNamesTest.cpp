/*
 * Checks that nameMonth fills the caller's slot for 1 to 12 and leaves it untouched otherwise, so
 * a caller with an unchecked number must preset the slot.
 */
#include "MonthNames.h"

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
    std::string_view slot;
    nameMonth(month, slot);
    EXPECT_EQ(slot, expected[month - 1]);
  }
}

TEST(NameMonthTest, LeavesTheSlotForOtherNumbers) {
  for (const std::int32_t month :
       {0, 13, -4, std::numeric_limits<std::int32_t>::min(),
        std::numeric_limits<std::int32_t>::max()}) {
    SCOPED_TRACE(month);
    // Starts from a real name, so that clearing the slot would fail as surely as overwriting it.
    std::string_view slot = "March";
    nameMonth(month, slot);
    EXPECT_EQ(slot, "March");
  }
}

TEST(NameMonthTest, ReplacesALongerNameCompletely) {
  std::string_view slot;
  nameMonth(12, slot);
  nameMonth(1, slot);
  EXPECT_EQ(slot, "January");
}

} // namespace
} // namespace lifespan
