#include "StandardConsole.h"

#include <csignal>
#include <iostream>
#include <unistd.h>

namespace lifespan {

ConsoleTerminal openStandardConsole() {
  // A reader that has gone must not kill the program: the write just fails.
  std::signal(SIGPIPE, SIG_IGN);
  // Lets the streams buffer whole blocks instead of a system call a character.
  std::ios_base::sync_with_stdio(false);
  const ScreenClear clear =
      isatty(STDOUT_FILENO) ? clearWithAnsiEscapes : clearWithFormFeed;
  return ConsoleTerminal(std::cin, std::cout, clear);
}

} // namespace lifespan
