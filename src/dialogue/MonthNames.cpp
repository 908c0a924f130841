#include "MonthNames.h"

namespace lifespan {

const std::array<std::string_view, 12> MonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "Augest",   "September", "October", "November", "December"};

void nameMonth(std::int32_t month, std::string_view &monthName) {
  if (month < 1 || month > static_cast<std::int32_t>(MonthNames.size()))
    return;
  monthName = MonthNames[static_cast<std::size_t>(month - 1)];
}

} // namespace lifespan
