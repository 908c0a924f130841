#ifndef LIFESPAN_DIALOGUE_RUNSTATE_H
#define LIFESPAN_DIALOGUE_RUNSTATE_H

#include "Answers.h"
#include "LifeEstimate.h"

#include <string_view>

namespace lifespan {

/// What one run keeps from its start to its end.
struct RunState {
  Answers answers;
  /// One slot serves both the birth month's echo and the death date, on
  /// purpose: a month outside 1 to 12 names nothing, so a death month left
  /// out of range shows the birth month's name the slot still holds. It is
  /// empty until a month is named.
  std::string_view monthName;
  LifeEstimate estimate;
};

} // namespace lifespan

#endif
