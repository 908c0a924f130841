#include "dialogue/MonthNames.h"

#include "estimate/Calendar.h"

#include <array>
#include <cstddef>

namespace lifespan {
namespace {

const std::array<std::string_view, kMonthsPerYear> kMonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "Augest",   "September", "October", "November", "December"};

} // namespace

std::string_view nameMonth(std::int32_t month) {
  if (!isMonthNumber(month))
    return {};
  return kMonthNames[static_cast<std::size_t>(month - 1)];
}

// The program has always shown both months through one name that only a
// month of 1 to 12 replaces, so a death month that the estimate leaves out
// of range (a single wrap cannot bring back 26) shows the birth month's name.
std::string_view nameDeathMonth(std::int32_t deathMonth,
                                std::int32_t birthMonth) {
  return isMonthNumber(deathMonth) ? nameMonth(deathMonth)
                                   : nameMonth(birthMonth);
}

} // namespace lifespan
