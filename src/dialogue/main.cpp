#include "Interview.h"
#include "LcgRandom.h"
#include "LifeEstimate.h"
#include "Report.h"
#include "StandardConsole.h"

#include <string_view>

int main() {
  using namespace lifespan;
  StandardInput input;
  StandardOutput output;
  ConsoleTerminal terminal(input, output, platformScreenClear());
  LcgRandom random;
  Answers answers;
  std::string_view monthName;

  runInterview(terminal, answers, monthName);
  const LifeEstimate estimate = estimateLifespan(answers, random);
  printReport(terminal, estimate, monthName);
  return 0;
}
