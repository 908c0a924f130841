#ifndef LIFESPAN_DIALOGUE_INTERVIEW_H
#define LIFESPAN_DIALOGUE_INTERVIEW_H

#include "Answers.h"
#include "ConsoleTerminal.h"

#include <string_view>

namespace lifespan {

/// Asks the thirteen questions and fills \p answers, clearing the screen after
/// each of the first seven. The name keeps its first nine characters. The birth
/// month is echoed through \p monthName, which keeps its earlier content for a
/// month outside 1 to 12. Only the exercise count is asked again until it is 0
/// to 7.
void runInterview(ConsoleTerminal &terminal, Answers &answers,
                  std::string_view &monthName);

} // namespace lifespan

#endif
