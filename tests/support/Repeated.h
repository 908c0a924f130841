#ifndef LIFESPAN_TESTS_REPEATED_H
#define LIFESPAN_TESTS_REPEATED_H

#include <string>
#include <string_view>

namespace lifespan::testing {

/// \p text \p count times over; empty for a count of 0 or less.
inline std::string repeated(std::string_view text, int count) {
  std::string all;
  for (int i = 0; i < count; ++i)
    all += text;
  return all;
}

} // namespace lifespan::testing

#endif
