#include "estimate/LcgRandom.h"

namespace lifespan {

std::int32_t LcgRandom::next() {
  // Unsigned arithmetic wraps modulo 2^32. State 1 becomes 2745024, and shifting that right by 16
  // gives 41.
  state_ = state_ * 214013u + 2531011u;
  return static_cast<std::int32_t>((state_ >> 16) & 0x7FFFu);
}

} // namespace lifespan
