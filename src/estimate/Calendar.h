#ifndef LIFESPAN_ESTIMATE_CALENDAR_H
#define LIFESPAN_ESTIMATE_CALENDAR_H

#include <cstdint>

namespace lifespan {

/// The program's calendar: every month has 30 days, every year 365.
inline constexpr std::int32_t kDaysPerMonth = 30;
inline constexpr std::int32_t kMonthsPerYear = 12;
inline constexpr std::int32_t kDaysPerYear = 365;

/// True for 1 to 12, the months that have a number and a name.
[[nodiscard]] constexpr bool isMonthNumber(std::int32_t month) {
  return month >= 1 && month <= kMonthsPerYear;
}

} // namespace lifespan

#endif
