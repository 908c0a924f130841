#ifndef LIFESPAN_DIALOGUE_INTERVIEW_H
#define LIFESPAN_DIALOGUE_INTERVIEW_H

#include "console/ConsoleTerminal.h"
#include "estimate/Answers.h"

namespace lifespan {

/// Asks the thirteen questions and returns their answers, clearing the
/// screen after each of the first seven. The name keeps its first nine
/// characters. The birth month is echoed by name, with no name for a month
/// outside 1 to 12. Only the exercise count is asked again until it is 0 to
/// 7.
[[nodiscard]] Answers runInterview(ConsoleTerminal &terminal);

} // namespace lifespan

#endif
