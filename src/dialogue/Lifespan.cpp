#include "Lifespan.h"

#include "Interview.h"
#include "LcgRandom.h"
#include "Report.h"
#include "RunState.h"

namespace lifespan {

void runLifespan(InputSource &in, OutputSink &out, Display display) {
  ConsoleTerminal terminal(in, out, display);
  LcgRandom random;
  RunState run;

  runInterview(terminal, run);
  run.estimate = estimateLifespan(run.answers, random);
  printReport(terminal, run);
}

} // namespace lifespan
