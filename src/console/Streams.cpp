/*
 * Clears a screen by writing control bytes into the output itself.
 */
#include "console/Streams.h"

namespace lifespan {

bool clearWithFormFeed(OutputSink &out) { return out.write("\f"); }

bool clearWithAnsiEscapes(OutputSink &out) {
  return out.write("\x1b[H\x1b[2J");
}

} // namespace lifespan
