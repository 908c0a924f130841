/*
 * Joins the stages of a run: one terminal serves both interview and report, and the report needs
 * the answers as well as the estimate.
 */
#include "dialogue/Lifespan.h"

#include "dialogue/Interview.h"
#include "dialogue/Report.h"
#include "estimate/LcgRandom.h"
#include "estimate/LifeEstimate.h"

namespace lifespan {

void runLifespan(InputSource &in, OutputSink &out, Display display) {
  ConsoleTerminal terminal(in, out, display);
  // Created anew for each run, so its sequence starts over.
  LcgRandom random;

  const Answers answers = runInterview(terminal);
  const LifeEstimate estimate = estimateLifespan(answers, random);
  printReport(terminal, answers, estimate);
}

} // namespace lifespan
