#include "Lifespan.h"
#include "StandardConsole.h"

#include <csignal>

int main() {
#ifdef SIGPIPE
  // A reader that has gone must not end the program: the write just fails.
  std::signal(SIGPIPE, SIG_IGN);
#endif
  const lifespan::StandardConsole console = lifespan::openStandardConsole();
  lifespan::runLifespan(*console.input, *console.output, console.display);
  return 0;
}
