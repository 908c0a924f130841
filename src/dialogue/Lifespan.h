#ifndef LIFESPAN_DIALOGUE_LIFESPAN_H
#define LIFESPAN_DIALOGUE_LIFESPAN_H

#include "console/Streams.h"

namespace lifespan {

/// The whole run, once, over \p in and \p out: the interview, the estimate
/// and the report. Returns when the exit answer has been read or the input
/// has ended; all output has then been written.
void runLifespan(InputSource &in, OutputSink &out, Display display);

} // namespace lifespan

#endif
