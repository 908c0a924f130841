#include "Lifespan.h"
#include "StandardConsole.h"

#include <csignal>

int main() {
#ifdef SIGPIPE
  // A reader that has gone must not end the program: the write just fails.
  std::signal(SIGPIPE, SIG_IGN);
#endif
  lifespan::StandardInput input;
  lifespan::StandardOutput output;
  lifespan::runLifespan(input, output, lifespan::platformDisplay());
  return 0;
}
