/*
 * Runs the program on in-memory streams and returns its output, whole or cut at each form feed.
 */
#include "WholeRun.h"

#include "MemoryConsole.h"
#include "dialogue/Lifespan.h"

namespace lifespan::testing {

std::string runWholeProgram(std::string_view input, Display display,
                            std::size_t chunk) {
  StringInput in{std::string(input), chunk};
  StringOutput out;
  runLifespan(in, out, display);
  return out.text();
}

std::vector<std::string> screensOf(std::string_view input, std::size_t chunk) {
  const std::string output = runWholeProgram(input, Display{}, chunk);
  // Starts with one empty screen, so two form feeds give three screens, and no output gives one.
  std::vector<std::string> screens(1);
  for (const char c : output) {
    if (c == '\f')
      screens.emplace_back();
    else
      screens.back() += c;
  }
  return screens;
}

} // namespace lifespan::testing
