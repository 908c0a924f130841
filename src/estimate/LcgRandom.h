#ifndef LIFESPAN_ESTIMATE_LCGRANDOM_H
#define LIFESPAN_ESTIMATE_LCGRANDOM_H

#include <cstdint>

namespace lifespan {

/// A linear congruential generator that always starts from state 1, so every
/// run draws the same numbers: 41 first, then 18467.
class LcgRandom {
public:
  /// Advances the state and returns a number from 0 to 32767.
  std::int32_t next();

private:
  std::uint32_t state_ = 1;
};

} // namespace lifespan

#endif
