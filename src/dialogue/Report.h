#ifndef LIFESPAN_DIALOGUE_REPORT_H
#define LIFESPAN_DIALOGUE_REPORT_H

#include "console/ConsoleTerminal.h"
#include "estimate/Answers.h"
#include "estimate/LifeEstimate.h"

namespace lifespan {

/// Shows \p estimate on a fresh screen with the closing lines, then waits for
/// one last number, whatever it is. A death month outside 1 to 12 shows the
/// name of the birth month in \p answers.
void printReport(ConsoleTerminal &terminal, const Answers &answers,
                 const LifeEstimate &estimate);

} // namespace lifespan

#endif
