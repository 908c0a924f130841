#ifndef LIFESPAN_TESTS_WHOLERUN_H
#define LIFESPAN_TESTS_WHOLERUN_H

#include "console/Streams.h"

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace lifespan::testing {

/// Runs the whole program in-process on \p input as typed, arriving at most
/// \p chunk bytes a read, shown on \p display (by default a file, each
/// screen clear a form feed); returns everything written.
std::string
runWholeProgram(std::string_view input, Display display = {},
                std::size_t chunk = std::numeric_limits<std::size_t>::max());

/// The output of a whole run on \p input, arriving at most \p chunk bytes a
/// read, cut into the screens that the clears separate; screen 0 is the name
/// question.
std::vector<std::string>
screensOf(std::string_view input,
          std::size_t chunk = std::numeric_limits<std::size_t>::max());

} // namespace lifespan::testing

#endif
