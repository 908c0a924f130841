// Feeds arbitrary bytes to a whole in-process run and checks what must hold
// for any input: the run ends, asks its first question first, finishes on the
// exit prompt, and writes no more than a bounded amount per input byte. The
// input's last bytes choose the display and a read size: the same input read
// at once, in reads of that size and a byte at a time must show the same, and
// a display that acts on controls must get none but the program's own.
#include "WholeRun.h"
#include "console/unicode/Utf8.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view kFirstQuestion = "What is your name?\n";
constexpr std::string_view kExitPrompt = "Type 0 To Exit the program";
constexpr std::string_view kTerminalClear = "\x1b[H\x1b[2J";

// A run without retries writes about 1.5 KB; each retried exercise answer,
// which takes at least one input byte, adds one screen of about 100 bytes.
constexpr std::size_t kFixedOutput = 4096;
constexpr std::size_t kOutputPerInputByte = 128;

constexpr std::size_t kLargestSmallRead = 64;

void require(bool holds) {
  if (!holds)
    std::abort();
}

/// Whether \p character (one well-formed UTF-8 sequence, or one byte of
/// none) is a control that a terminal acts on: C0 but tab, DEL, and C1 in
/// UTF-8 or as the 8-bit byte.
bool actsOnATerminal(std::string_view character) {
  const auto first = static_cast<unsigned char>(character[0]);
  if (character.size() == 2)
    return first == 0xC2 && static_cast<unsigned char>(character[1]) <= 0x9F;
  if (character.size() > 1)
    return false;
  return first < 0x20 ? first != '\t' : first >= 0x7F && first <= 0x9F;
}

/// Whether \p output holds a control other than the program's own: its line
/// feeds and its clears.
bool holdsRawControl(std::string_view output) {
  while (!output.empty()) {
    if (output.starts_with(kTerminalClear)) {
      output.remove_prefix(kTerminalClear.size());
      continue;
    }
    const std::size_t length =
        std::max<std::size_t>(lifespan::wellFormedUtf8Length(output), 1);
    const std::string_view character = output.substr(0, length);
    if (character != "\n" && actsOnATerminal(character))
      return true;
    output.remove_prefix(length);
  }
  return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data,
                                      std::size_t size) {
  FuzzedDataProvider provider(data, size);
  const bool actsOnControls = provider.ConsumeBool();
  const auto smallRead =
      provider.ConsumeIntegralInRange<std::size_t>(2, kLargestSmallRead);
  const std::string input = provider.ConsumeRemainingBytesAsString();
  const lifespan::Display display =
      actsOnControls ? lifespan::Display{lifespan::clearWithAnsiEscapes, true}
                     : lifespan::Display{};

  const std::string output = lifespan::testing::runWholeProgram(input, display);
  require(output.starts_with(kFirstQuestion));
  require(output.ends_with(kExitPrompt));
  require(output.size() <= kFixedOutput + kOutputPerInputByte * size);
  require(lifespan::testing::runWholeProgram(input, display, smallRead) ==
          output);
  require(lifespan::testing::runWholeProgram(input, display, 1) == output);
  if (actsOnControls)
    require(!holdsRawControl(output));
  return 0;
}
