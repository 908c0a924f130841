#include "Lifespan.h"

#include "Interview.h"
#include "LcgRandom.h"
#include "LifeEstimate.h"
#include "Report.h"

namespace lifespan {

void runLifespan(InputSource &in, OutputSink &out, Display display) {
  ConsoleTerminal terminal(in, out, display);
  LcgRandom random;

  const Answers answers = runInterview(terminal);
  const LifeEstimate estimate = estimateLifespan(answers, random);
  printReport(terminal, answers, estimate);
}

} // namespace lifespan
