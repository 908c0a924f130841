#ifndef LIFESPAN_ESTIMATE_ANSWERS_H
#define LIFESPAN_ESTIMATE_ANSWERS_H

#include <cstdint>
#include <string>

namespace lifespan {

/// The numbers the questions offer. The interview and the model both read an
/// answer through these, so a code means the same thing in both.
inline constexpr std::int32_t kAnswerYes = 1;
inline constexpr std::int32_t kAnswerNo = 2;
inline constexpr std::int32_t kAnswerPessimist = 1;
inline constexpr std::int32_t kAnswerOptimist = 2;

/// The most exercise sessions a week there can be.
inline constexpr std::int32_t kMostExercisePerWeek = 7;

/// True for 0 to 7, the only exercise counts the interview accepts.
[[nodiscard]] constexpr bool isValidExerciseCount(std::int32_t count) {
  return count >= 0 && count <= kMostExercisePerWeek;
}

/// The thirteen answers of the interview, stored as typed: only the exercise
/// count is ever checked (0 to 7).
struct Answers {
  std::string name;
  std::int32_t birthYear = 0;
  std::int32_t birthMonth = 0;
  std::int32_t birthDay = 0;
  std::int32_t smokes = 0;          ///< kAnswerYes, anything else no.
  std::int32_t exercisePerWeek = 0; ///< 0 to 7.
  std::int32_t eatsBreakfast = 0;   ///< kAnswerYes, kAnswerNo, others neither.
  std::int32_t stress = 0;          ///< 1 to 10 asked, any value used.
  std::int32_t overweight = 0;      ///< kAnswerYes, anything else no.
  std::int32_t outlook = 0; ///< kAnswerPessimist, kAnswerOptimist, or neither.
  std::int32_t currentYear = 0;
  std::int32_t currentMonth = 0;
  std::int32_t currentDay = 0;
};

} // namespace lifespan

#endif
