#ifndef LIFESPAN_TESTS_MEMORYCONSOLE_H
#define LIFESPAN_TESTS_MEMORYCONSOLE_H

#include "console/Streams.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

namespace lifespan::testing {

/// Input typed ahead as one string, handed out at most \p chunk bytes a read
/// the way a pipe or a terminal hands out what has arrived.
class StringInput final : public InputSource {
public:
  explicit StringInput(
      std::string text,
      std::size_t chunk = std::numeric_limits<std::size_t>::max())
      : text_(std::move(text)), chunk_(chunk) {}

  std::size_t read(char *buffer, std::size_t size) override {
    const std::size_t count =
        std::min({size, chunk_, text_.size() - position_});
    text_.copy(buffer, count, position_);
    position_ += count;
    return count;
  }

private:
  std::string text_;
  std::size_t chunk_;
  std::size_t position_ = 0;
};

/// Collects the output and counts the writes that carried it; after
/// \p writesTaken writes the output has gone, as a pipe whose reader left.
class StringOutput final : public OutputSink {
public:
  explicit StringOutput(
      std::size_t writesTaken = std::numeric_limits<std::size_t>::max())
      : writesTaken_(writesTaken) {}

  bool write(std::string_view bytes) override {
    ++writes_;
    if (writes_ > writesTaken_)
      return false;
    text_ += bytes;
    return true;
  }

  [[nodiscard]] const std::string &text() const { return text_; }
  /// The text collected so far, handed over; the next write starts anew.
  std::string takeText() { return std::exchange(text_, {}); }
  [[nodiscard]] std::size_t writes() const { return writes_; }

private:
  std::string text_;
  std::size_t writesTaken_;
  std::size_t writes_ = 0;
};

} // namespace lifespan::testing

#endif
