#include "StandardConsole.h"

#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace lifespan {

std::size_t StandardInput::read(char *buffer, std::size_t size) {
  for (;;) {
    const ssize_t count = ::read(STDIN_FILENO, buffer, size);
    if (count >= 0)
      return static_cast<std::size_t>(count);
    if (errno != EINTR)
      return 0;
  }
}

StandardOutput::StandardOutput() {
  // Without this a reader that has gone would end the program at the next
  // write; the write now just fails.
  std::signal(SIGPIPE, SIG_IGN);
}

void StandardOutput::write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t count = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (count < 0 && errno == EINTR)
      continue;
    if (count <= 0)
      return;
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
}

ScreenClear platformScreenClear() {
  return isatty(STDOUT_FILENO) ? clearWithAnsiEscapes : clearWithFormFeed;
}

} // namespace lifespan
