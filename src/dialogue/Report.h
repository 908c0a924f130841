#ifndef LIFESPAN_DIALOGUE_REPORT_H
#define LIFESPAN_DIALOGUE_REPORT_H

#include "ConsoleTerminal.h"
#include "LifeEstimate.h"

#include <string_view>

namespace lifespan {

/// Shows \p estimate on a fresh screen with the closing lines, then waits for
/// one last number, whatever it is. A death month outside 1 to 12 shows what
/// \p monthName held before.
void printReport(ConsoleTerminal &terminal, const LifeEstimate &estimate,
                 std::string_view &monthName);

} // namespace lifespan

#endif
