#ifndef LIFESPAN_DIALOGUE_REPORT_H
#define LIFESPAN_DIALOGUE_REPORT_H

#include "ConsoleTerminal.h"
#include "RunState.h"

namespace lifespan {

/// Shows the run's estimate on a fresh screen with the closing lines, then
/// waits for one last number, whatever it is. A death month outside 1 to 12
/// shows what the month-name slot held before.
void printReport(ConsoleTerminal &terminal, RunState &run);

} // namespace lifespan

#endif
