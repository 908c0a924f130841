#ifndef LIFESPAN_TESTS_WHOLERUN_H
#define LIFESPAN_TESTS_WHOLERUN_H

#include <string>
#include <string_view>
#include <vector>

namespace lifespan::testing {

/// Runs interview, estimate and report in-process on \p input as typed, with
/// each screen clear shown as a form feed; returns everything written.
std::string runWholeProgram(std::string_view input);

/// The output of a whole run on \p input, cut into the screens that the
/// clears separate; screen 0 is the name question.
std::vector<std::string> screensOf(std::string_view input);

} // namespace lifespan::testing

#endif
