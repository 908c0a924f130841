#include "console/StandardConsole.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <string_view>
#include <unistd.h>

namespace lifespan {
namespace {

bool isNotReadyYet(int error) {
  return error == EAGAIN || error == EWOULDBLOCK;
}

/// Waits until \p fd is ready for \p events. A descriptor inherited in
/// non-blocking mode is left so (the parent shares it), and is waited on here
/// instead of being taken for ended or full.
void waitUntilReady(int fd, short events) {
  pollfd ready{fd, events, 0};
  while (::poll(&ready, 1, -1) < 0 && errno == EINTR) {
  }
}

bool isDumbTerminal() {
  const char *term = std::getenv("TERM");
  return term != nullptr && std::string_view(term) == "dumb";
}

/// The process's standard input, as the bytes it holds. A read that fails
/// counts as the end of the input; one inherited in non-blocking mode
/// (EAGAIN) waits rather than ending, and one interrupted (EINTR) reads again.
class StandardInput final : public InputSource {
public:
  std::size_t read(char *buffer, std::size_t size) override {
    for (;;) {
      const ssize_t count = ::read(STDIN_FILENO, buffer, size);
      if (count >= 0)
        return static_cast<std::size_t>(count);
      if (isNotReadyYet(errno))
        waitUntilReady(STDIN_FILENO, POLLIN);
      else if (errno != EINTR)
        return 0;
    }
  }
};

/// The process's standard output, as the bytes it is given. EPIPE (with
/// SIGPIPE ignored), ENOSPC, EBADF or any other failure ends it for good; one
/// inherited in non-blocking mode (EAGAIN) waits for room, and an interrupted
/// write (EINTR) is made again.
class StandardOutput final : public OutputSink {
public:
  bool write(std::string_view bytes) override {
    while (!bytes.empty()) {
      const ssize_t count = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
      if (count > 0)
        bytes.remove_prefix(static_cast<std::size_t>(count));
      else if (count < 0 && isNotReadyYet(errno))
        waitUntilReady(STDOUT_FILENO, POLLOUT);
      else if (count == 0 || errno != EINTR)
        return false;
    }
    return true;
  }
};

// The clear follows where the screen text goes, whatever the input is.
Display standardOutputDisplay() {
  if (!isatty(STDOUT_FILENO))
    return {clearWithFormFeed, false};
  // A dumb terminal would show the escape sequences as litter.
  return {isDumbTerminal() ? clearWithFormFeed : clearWithAnsiEscapes, true};
}

} // namespace

StandardConsole openStandardConsole() {
  // A reader that has gone must not end the program: the write just fails
  // with EPIPE instead of raising SIGPIPE. std::signal fails only for a
  // number that names no signal or a signal that cannot be ignored (EINVAL),
  // and SIGPIPE is neither; the disposition it returns, the one before, is
  // never restored, since the program ends with the run.
  static_cast<void>(std::signal(SIGPIPE, SIG_IGN));
  return {std::make_unique<StandardInput>(), std::make_unique<StandardOutput>(),
          standardOutputDisplay()};
}

void closeStandardConsole() {}

} // namespace lifespan
