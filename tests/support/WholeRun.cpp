#include "WholeRun.h"

#include "Interview.h"
#include "LcgRandom.h"
#include "LifeEstimate.h"
#include "MemoryConsole.h"
#include "Report.h"

namespace lifespan::testing {

std::string runWholeProgram(std::string_view input) {
  StringInput in{std::string(input)};
  StringOutput out;
  {
    ConsoleTerminal terminal(in, out, clearWithFormFeed);
    LcgRandom random;
    Answers answers;
    std::string_view monthName;
    runInterview(terminal, answers, monthName);
    const LifeEstimate estimate = estimateLifespan(answers, random);
    printReport(terminal, estimate, monthName);
  }
  return out.text();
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
