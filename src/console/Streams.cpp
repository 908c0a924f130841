#include "Streams.h"

namespace lifespan {

void clearWithFormFeed(OutputSink &out) { out.write("\f"); }

void clearWithAnsiEscapes(OutputSink &out) {
  out.write("\x1b[H\x1b[2J\x1b[3J");
}

} // namespace lifespan
