#ifndef LIFESPAN_DIALOGUE_MONTHNAMES_H
#define LIFESPAN_DIALOGUE_MONTHNAMES_H

#include <cstdint>
#include <string_view>

namespace lifespan {

/// The name of \p month when it is 1 to 12, spelled as the program has always
/// shown it; empty for any other number (0, 13, -4).
[[nodiscard]] std::string_view nameMonth(std::int32_t month);

/// The month name that the death date shows: the name of \p deathMonth, or,
/// when that is outside 1 to 12, the name of \p birthMonth.
[[nodiscard]] std::string_view nameDeathMonth(std::int32_t deathMonth,
                                              std::int32_t birthMonth);

} // namespace lifespan

#endif
