#include "WholeRun.h"

#include "Interview.h"
#include "LcgRandom.h"
#include "LifeEstimate.h"
#include "Report.h"

#include <sstream>

namespace lifespan::testing {

std::string runWholeProgram(std::string_view input) {
  std::istringstream in{std::string(input)};
  std::ostringstream out;
  {
    ConsoleTerminal terminal(in, out, clearWithFormFeed);
    LcgRandom random;
    Answers answers;
    std::string_view monthName;
    runInterview(terminal, answers, monthName);
    const LifeEstimate estimate = estimateLifespan(answers, random);
    printReport(terminal, estimate, monthName);
  }
  return out.str();
}

std::vector<std::string> screensOf(std::string_view input) {
  const std::string output = runWholeProgram(input);
  std::vector<std::string> screens(1);
  for (const char c : output) {
    if (c == '\f')
      screens.emplace_back();
    else
      screens.back() += c;
  }
  return screens;
}

} // namespace lifespan::testing
