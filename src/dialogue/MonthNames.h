#ifndef LIFESPAN_DIALOGUE_MONTHNAMES_H
#define LIFESPAN_DIALOGUE_MONTHNAMES_H

#include <array>
#include <cstdint>
#include <string_view>

namespace lifespan {

/// The names of months 1 to 12, spelled as the program has always shown them.
extern const std::array<std::string_view, 12> MonthNames;

/// Sets \p monthName to the name of \p month when it is 1 to 12; for any
/// other number (0, 13, -4) leaves \p monthName exactly as it was.
void nameMonth(std::int32_t month, std::string_view &monthName);

} // namespace lifespan

#endif
