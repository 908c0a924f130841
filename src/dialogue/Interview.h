#ifndef LIFESPAN_DIALOGUE_INTERVIEW_H
#define LIFESPAN_DIALOGUE_INTERVIEW_H

#include "ConsoleTerminal.h"
#include "RunState.h"

namespace lifespan {

/// Asks the thirteen questions and fills the run's answers, clearing the
/// screen after each of the first seven. The name keeps its first nine
/// characters. The birth month is echoed through the run's month-name slot,
/// which stays empty for a month outside 1 to 12. Only the exercise count is
/// asked again until it is 0 to 7.
void runInterview(ConsoleTerminal &terminal, RunState &run);

} // namespace lifespan

#endif
