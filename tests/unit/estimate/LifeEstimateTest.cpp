#include "estimate/LifeEstimate.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace lifespan {
namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// A typical user's answers: born March 1980, no smoking, exercise 3,
// breakfast, stress 4, not overweight, optimist, today 2004-1-17.
Answers typicalAnswers() {
  Answers answers;
  answers.name = "Ann";
  answers.birthYear = 1980;
  answers.birthMonth = 3;
  answers.birthDay = 15;
  answers.smokes = 2;
  answers.exercisePerWeek = 3;
  answers.eatsBreakfast = 1;
  answers.stress = 4;
  answers.overweight = 2;
  answers.outlook = 2;
  answers.currentYear = 2004;
  answers.currentMonth = 1;
  answers.currentDay = 17;
  return answers;
}

// A stressed smoker: stress 10, no breakfast, no exercise, overweight,
// pessimist; born 1990.
Answers smokerBornIn(std::int32_t birthMonth) {
  Answers answers = typicalAnswers();
  answers.birthYear = 1990;
  answers.birthMonth = birthMonth;
  answers.smokes = 1;
  answers.stress = 10;
  answers.eatsBreakfast = 2;
  answers.exercisePerWeek = 0;
  answers.overweight = 1;
  answers.outlook = 1;
  return answers;
}

struct EstimateCase {
  std::string what;
  Answers answers;
  std::int32_t year;
  std::int32_t month;
  std::int32_t day;
  std::int32_t age;
  std::int32_t daysLeft;
  float yearsLeft;
};

template <typename Change> Answers typicalWith(Change change) {
  Answers answers = typicalAnswers();
  change(answers);
  return answers;
}

void PrintTo(const EstimateCase &c, std::ostream *os) { *os << c.what; }

class EstimateLifespanTest : public ::testing::TestWithParam<EstimateCase> {};

TEST_P(EstimateLifespanTest, PlacesTheDeathDate) {
  const EstimateCase &c = GetParam();
  SCOPED_TRACE(c.what);
  LcgRandom random;
  const LifeEstimate estimate = estimateLifespan(c.answers, random);
  EXPECT_EQ(estimate.yearOfDeath, c.year);
  EXPECT_EQ(estimate.monthOfDeath, c.month);
  EXPECT_EQ(estimate.dayOfDeath, c.day);
  EXPECT_EQ(estimate.ageAtDeath, c.age);
  EXPECT_EQ(estimate.daysLeft, c.daysLeft);
  EXPECT_EQ(estimate.yearsLeft, c.yearsLeft);
}

INSTANTIATE_TEST_SUITE_P(
    OrdinaryAnswers, EstimateLifespanTest,
    ::testing::Values(
        EstimateCase{"typical run: day 0 becomes 1, month +1", typicalAnswers(),
                     2059, 4, 1, 79, 20149, 55.2027397f},
        EstimateCase{"smoker from April: day carries, month wraps to 12",
                     smokerBornIn(4), 2007, 12, 21, 17, 1429, 3.91506839f},
        EstimateCase{"smoker from June: no wrap", smokerBornIn(6), 2008, 2, 21,
                     18, 1494, 4.09315062f},
        EstimateCase{"smoker from February: wraps to 10", smokerBornIn(2), 2007,
                     10, 21, 17, 1369, 3.75068498f},
        EstimateCase{"month 13 wraps to 1 with the year raised",
                     typicalWith([](Answers &a) {
                       a.birthMonth = 11;
                       a.stress = 0;
                       a.exercisePerWeek = 0;
                     }),
                     2061, 1, 1, 81, 20789, 56.9561653f},
        EstimateCase{"born in December: month 13 wraps to January",
                     typicalWith([](Answers &a) { a.birthMonth = 12; }), 2060,
                     1, 1, 80, 20424, 55.9561653f},
        EstimateCase{"month 0 wraps to 12 with the year lowered",
                     typicalWith([](Answers &a) {
                       a.birthMonth = 1;
                       a.exercisePerWeek = 1;
                     }),
                     2056, 12, 28, 76, 19321, 52.9342461f},
        EstimateCase{"birth month out of range starts from January",
                     typicalWith([](Answers &a) { a.birthMonth = 13; }), 2059,
                     2, 1, 79, 20089, 55.0383568f},
        EstimateCase{"no breakfast answer, neither outlook",
                     typicalWith([](Answers &a) {
                       a.eatsBreakfast = 3;
                       a.outlook = 3;
                       a.smokes = 7;
                       a.overweight = 1;
                     }),
                     2042, 4, 1, 62, 13944, 38.2027397f},
        EstimateCase{"death one day before today gives -1 day",
                     typicalWith([](Answers &a) {
                       a.currentYear = 2059;
                       a.currentMonth = 4;
                       a.currentDay = 2;
                     }),
                     2059, 4, 1, 79, -1, -0.0027397261f}));

INSTANTIATE_TEST_SUITE_P(
    UnusualAnswers, EstimateLifespanTest,
    ::testing::Values(
        EstimateCase{"stress -40: day above 30 carries, month 26 stays 14",
                     typicalWith([](Answers &a) {
                       a.stress = -40;
                       a.exercisePerWeek = 0;
                     }),
                     2101, 14, 11, 121, 35789, 98.0520554f},
        EstimateCase{"stress -29: a day of exactly 30 stays in its month",
                     typicalWith([](Answers &a) {
                       a.stress = -29;
                       a.exercisePerWeek = 0;
                     }),
                     2090, 7, 30, 110, 31583, 86.5287704f},
        EstimateCase{"stress 40 pushes the day far below 0 and is not wrapped "
                     "again",
                     typicalWith([](Answers &a) { a.stress = 40; }), 2022, -3,
                     -6, 42, 6427, 17.6082191f},
        EstimateCase{"largest birth year wraps around",
                     typicalWith([](Answers &a) {
                       a = Answers{};
                       a.birthYear = kMax;
                     }),
                     kMin + 69, 3, 1, 70, -2147458372, -5883447.5f},
        EstimateCase{"smallest stress wraps around",
                     typicalWith([](Answers &a) { a.stress = kMin; }),
                     kMin + 2064, 1073741817, kMin + 34, kMin + 84, -2147461971,
                     -5883457.5f}));

TEST(EstimateLifespanDrawTest, TakesExactlyOneDraw) {
  LcgRandom random;
  estimateLifespan(typicalAnswers(), random);
  EXPECT_EQ(random.next(), 18467);
}

} // namespace
} // namespace lifespan
