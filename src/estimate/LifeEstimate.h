#ifndef LIFESPAN_ESTIMATE_LIFEESTIMATE_H
#define LIFESPAN_ESTIMATE_LIFEESTIMATE_H

#include "estimate/Answers.h"
#include "estimate/LcgRandom.h"

#include <cstdint>

namespace lifespan {

/// The estimated death date and the time left until it, in a calendar of
/// 30-day months and 365-day years.
struct LifeEstimate {
  std::int32_t yearOfDeath = 0;
  std::int32_t monthOfDeath = 0; ///< 1 to 12 for ordinary answers.
  std::int32_t dayOfDeath = 0;
  std::int32_t ageAtDeath = 0;
  std::int32_t daysLeft = 0; ///< Negative when the death date has passed.
  float yearsLeft = 0;
};

/// Estimates the death date from \p answers with one draw from \p random.
/// Absurd answers wrap around in 32-bit two's complement; a death month can
/// stay outside 1 to 12, since it is wrapped at most once.
[[nodiscard]] LifeEstimate estimateLifespan(const Answers &answers,
                                            LcgRandom &random);

} // namespace lifespan

#endif
