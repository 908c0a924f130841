// Feeds arbitrary bytes to a whole in-process run and checks what must hold
// for any input: the run ends, asks its first question first, finishes on the
// exit prompt, and writes no more than a bounded amount per input byte.
#include "WholeRun.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view kFirstQuestion = "What is your name?\n";
constexpr std::string_view kExitPrompt = "Type 0 To Exit the program";

// A run without retries writes about 1.5 KB; each retried exercise answer,
// which takes at least one input byte, adds one screen of about 100 bytes.
constexpr std::size_t kFixedOutput = 4096;
constexpr std::size_t kOutputPerInputByte = 128;

void require(bool holds) {
  if (!holds)
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data,
                                      std::size_t size) {
  const std::string input(reinterpret_cast<const char *>(data), size);
  const std::string output = lifespan::testing::runWholeProgram(input);
  require(output.starts_with(kFirstQuestion));
  require(output.ends_with(kExitPrompt));
  require(output.size() <= kFixedOutput + kOutputPerInputByte * size);
  return 0;
}
