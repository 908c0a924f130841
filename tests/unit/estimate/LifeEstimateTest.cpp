/*
 * Checks estimateLifespan against worked examples, each a set of answers with the death date, age
 * and remaining time expected for it. The expected values follow one model: 70 years from the
 * birth year, moved by the answers, with a day that carries into the month and a month that
 * carries into the year. Rows are built by copying a base set of answers and changing a few
 * fields, so a row's result can be compared with that of its base. Every group of rows runs
 * through the same parameterized test, which starts a new LcgRandom per case because one draw
 * feeds the month. A last test checks how much of the random sequence an estimate uses up.
 */
#include "estimate/LifeEstimate.h"

#include "CaseNames.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace lifespan {
namespace {

// The two limits drive the wrap-around rows. Expected values there are written as kMin plus an
// offset, since kMax + 70 would itself overflow a signed int, while kMin + 69 is the same wrapped
// value and stays in range.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// A typical user's answers: born March 1980, no smoking, exercise 3,
// breakfast, stress 4, not overweight, optimist, today 2004-1-17.
Answers typicalAnswers() {
  Answers answers;
  answers.name = "Ann";
  answers.birthYear = 1980;
  answers.birthMonth = 3;
  // The expected day of death is counted from 1, not from the birth day: the neutral answers also
  // have 15 here and still expect day 1.
  answers.birthDay = 15;
  // Yes/no answers are codes, 1 for yes and 2 for no. The outlook uses the same numbers for other
  // meanings, 1 for a pessimist and 2 for an optimist.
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
  // Today's date stays 2004-1-17 from the typical answers. The years come to 70 - 30 - 7 - 5 - 10
  // = 18, so 2008. The day is 1 - 10 = -9, which carries to 21 and takes a month, leaving month
  // birthMonth - 1 - 5 + 2. April therefore gives month 0, which becomes 12 of 2007.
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

// One row of the tables: the answers to feed in and all six results expected. The rows fill it by
// position, so reordering the fields would silently swap numbers of the same type.
struct EstimateCase {
  // Serves as the trace message, the printed value and the source of the test name, so it has to
  // differ between rows of one instantiation: gtest rejects duplicate names.
  std::string what;
  Answers answers;
  std::int32_t year;
  std::int32_t month;
  std::int32_t day;
  // Year of death minus birth year, taken after the month has carried into the year. With month 13
  // the typical answers give 2061 - 1980 = 81, not 80.
  std::int32_t age;
  // Counts 365 days a year and 30 a month, with no leap years. The typical answers give (2059 -
  // 2004) x 365 + (4 - 1) x 30 + (1 - 17) = 20149. It goes negative when the death date is already
  // past.
  std::int32_t daysLeft;
  // daysLeft / 365 as a float, for example 20149 / 365 = 55.2027.
  float yearsLeft;
};

// Change is any callable taking Answers by reference. It edits a new copy, so no row can affect
// another, and the row shows only the answers that differ.
template <typename Change> Answers typicalWith(Change change) {
  Answers answers = typicalAnswers();
  change(answers);
  return answers;
}

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of EstimateCase.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const EstimateCase &c, std::ostream *os) { *os << c.what; }

class EstimateLifespanTest : public ::testing::TestWithParam<EstimateCase> {};

TEST_P(EstimateLifespanTest, PlacesTheDeathDate) {
  const EstimateCase &c = GetParam();
  SCOPED_TRACE(c.what);
  // A new generator for each case makes the draw the same every time, adding 2 to the month.
  // Sharing one between cases would make the expected months depend on the order of the tests.
  LcgRandom random;
  const LifeEstimate estimate = estimateLifespan(c.answers, random);
  EXPECT_EQ(estimate.yearOfDeath, c.year);
  EXPECT_EQ(estimate.monthOfDeath, c.month);
  EXPECT_EQ(estimate.dayOfDeath, c.day);
  EXPECT_EQ(estimate.ageAtDeath, c.age);
  EXPECT_EQ(estimate.daysLeft, c.daysLeft);
  // Compares floats exactly, so the expected literals need enough digits to round to the very same
  // float. Changing the order or precision of the division could break rows that are right to
  // several decimals.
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
                       // Year 1980 + 70 + 5 + 5 = 2060 and month 11 + 2 = 13, which becomes
                       // January 2061.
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
                       // Day 1 + 1 - 4 = -2 carries to 28 and takes a month. The month is 1 - 1 -
                       // 2 + 0 + 2 = 0, as exercise 1 halves to 0, so it becomes 12 and the year
                       // drops from 2057 to 2056.
                       a.birthMonth = 1;
                       a.exercisePerWeek = 1;
                     }),
                     2056, 12, 28, 76, 19321, 52.9342461f},
        EstimateCase{"birth month out of range starts from January",
                     typicalWith([](Answers &a) { a.birthMonth = 13; }), 2059,
                     2, 1, 79, 20089, 55.0383568f},
        EstimateCase{"no breakfast answer, neither outlook",
                     typicalWith([](Answers &a) {
                       // Codes outside the known answers count for nothing: smokes 7 costs no
                       // years. What remains is 70 - 7 + 3 - 4 = 62.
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
                     2059, 4, 1, 79, -1, -0.0027397261f}),
    testing::NameFromWords<&EstimateCase::what>{});

INSTANTIATE_TEST_SUITE_P(
    UnusualAnswers, EstimateLifespanTest,
    ::testing::Values(
        EstimateCase{"stress -40: day above 30 carries, month 26 stays 14",
                     typicalWith([](Answers &a) {
                       // Negative stress adds instead of taking away. Day 41 carries to 11, the
                       // month is 3 + 1 + 20 + 2 = 26, and a single wrap leaves 14 with the year
                       // raised to 2101.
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
                       // Starts from default answers instead of the typical ones. The birth month
                       // is then out of range and counts as January, giving month 1 + 2 = 3, and
                       // kMax + 70 wraps to kMin + 69. The age still comes out as 70, because the
                       // subtraction wraps back.
                       a = Answers{};
                       a.birthYear = kMax;
                     }),
                     kMin + 69, 3, 1, 70, -2147458372, -5883447.5f},
        EstimateCase{"smallest stress wraps around",
                     typicalWith([](Answers &a) { a.stress = kMin; }),
                     kMin + 2064, 1073741817, kMin + 34, kMin + 84, -2147461971,
                     -5883457.5f}),
    testing::NameFromWords<&EstimateCase::what>{});

// Answers that move nothing: born June 1980, no smoking, no exercise,
// neither breakfast answer, no stress, not overweight, neither outlook;
// today 2000-1-1. Death on day 1 of month 6 + 2 (the draw) = 8 of 2050,
// (2050 - 2000) x 365 + (8 - 1) x 30 = 18460 days from today.
Answers neutralAnswers() {
  Answers answers;
  answers.birthYear = 1980;
  answers.birthMonth = 6;
  answers.birthDay = 15;
  answers.smokes = kAnswerNo;
  answers.exercisePerWeek = 0;
  answers.eatsBreakfast = 3;
  answers.stress = 0;
  answers.overweight = kAnswerNo;
  answers.outlook = 3;
  answers.currentYear = 2000;
  answers.currentMonth = 1;
  answers.currentDay = 1;
  return answers;
}

template <typename Change> Answers neutralWith(Change change) {
  Answers answers = neutralAnswers();
  change(answers);
  return answers;
}

// Each factor on its own, from the neutral answers: the years add up, and
// only exercise and stress move the day and the month.
INSTANTIATE_TEST_SUITE_P(
    EachFactorAlone, EstimateLifespanTest,
    ::testing::Values(
        EstimateCase{"nothing applies", neutralAnswers(), 2050, 8, 1, 70, 18460,
                     50.5753425f},
        EstimateCase{"a smoker: -30 years",
                     neutralWith([](Answers &a) { a.smokes = kAnswerYes; }),
                     2020, 8, 1, 40, 7510, 20.5753425f},
        EstimateCase{"breakfast: +5 years", neutralWith([](Answers &a) {
                       a.eatsBreakfast = kAnswerYes;
                     }),
                     2055, 8, 1, 75, 20285, 55.5753425f},
        EstimateCase{"overweight: -7 years",
                     neutralWith([](Answers &a) { a.overweight = kAnswerYes; }),
                     2043, 8, 1, 63, 15905, 43.5753425f},
        EstimateCase{"a pessimist: -5 years", neutralWith([](Answers &a) {
                       a.outlook = kAnswerPessimist;
                     }),
                     2045, 8, 1, 65, 16635, 45.5753425f},
        EstimateCase{"an optimist: +5 years", neutralWith([](Answers &a) {
                       a.outlook = kAnswerOptimist;
                     }),
                     2055, 8, 1, 75, 20285, 55.5753425f},
        EstimateCase{"exercise 7: +7 years, day 8, month +3",
                     neutralWith([](Answers &a) { a.exercisePerWeek = 7; }),
                     2057, 11, 8, 77, 21112, 57.8410959f},
        EstimateCase{"stress 10: -10 years, day -9 carries to 21, month -1 -5",
                     neutralWith([](Answers &a) { a.stress = 10; }), 2040, 2,
                     21, 60, 14650, 40.1369863f}),
    testing::NameFromWords<&EstimateCase::what>{});

// Factors that the model applies in different branches, together: each
// adds its own years whatever the others did.
INSTANTIATE_TEST_SUITE_P(
    FactorsTogether, EstimateLifespanTest,
    ::testing::Values(
        EstimateCase{"a smoking optimist: -30 +5", neutralWith([](Answers &a) {
                       a.smokes = kAnswerYes;
                       a.outlook = kAnswerOptimist;
                     }),
                     2025, 8, 1, 45, 9335, 25.5753425f},
        EstimateCase{"a smoking pessimist: -30 -5", neutralWith([](Answers &a) {
                       a.smokes = kAnswerYes;
                       a.outlook = kAnswerPessimist;
                     }),
                     2015, 8, 1, 35, 5685, 15.5753425f},
        EstimateCase{"breakfast and overweight: +5 -7",
                     neutralWith([](Answers &a) {
                       a.eatsBreakfast = kAnswerYes;
                       a.overweight = kAnswerYes;
                     }),
                     2048, 8, 1, 68, 17730, 48.5753425f},
        EstimateCase{"no breakfast and overweight: -7 only",
                     neutralWith([](Answers &a) {
                       a.eatsBreakfast = kAnswerNo;
                       a.overweight = kAnswerYes;
                     }),
                     2043, 8, 1, 63, 15905, 43.5753425f},
        EstimateCase{"exercise 3, stress 4: day 0 becomes 1, month -2 +1",
                     neutralWith([](Answers &a) {
                       a.exercisePerWeek = 3;
                       a.stress = 4;
                     }),
                     2049, 7, 1, 69, 18065, 49.4931507f},
        EstimateCase{"exercise 7, stress 6: day 2, month -3 +3",
                     neutralWith([](Answers &a) {
                       a.exercisePerWeek = 7;
                       a.stress = 6;
                     }),
                     2051, 8, 2, 71, 18826, 51.5780822f},
        EstimateCase{"every factor: day -2 carries to 28, month -1 -5 +3",
                     neutralWith([](Answers &a) {
                       a.smokes = kAnswerYes;
                       a.eatsBreakfast = kAnswerYes;
                       a.overweight = kAnswerYes;
                       a.outlook = kAnswerOptimist;
                       a.exercisePerWeek = 7;
                       a.stress = 10;
                     }),
                     2020, 5, 28, 40, 7447, 20.4027397f}),
    testing::NameFromWords<&EstimateCase::what>{});

// The day of death is 1 - stress with no exercise: at each edge of its one
// wrap either way, and of the day 0 that becomes 1 with the month untouched.
// Stress halves towards zero (-29 / 2 is -14).
INSTANTIATE_TEST_SUITE_P(
    DayWrapEdges, EstimateLifespanTest,
    ::testing::Values(
        EstimateCase{"day 29: no wrap, month +14",
                     neutralWith([](Answers &a) { a.stress = -28; }), 2079, 10,
                     29, 99, 29133, 79.8164384f},
        EstimateCase{"day 30: no wrap, month 6 + 14 + 2 = 22 wraps to 10",
                     neutralWith([](Answers &a) { a.stress = -29; }), 2080, 10,
                     30, 100, 29499, 80.8191781f},
        EstimateCase{"day 31 wraps to 1, month 7 + 15 + 2 = 24 wraps to 12",
                     neutralWith([](Answers &a) { a.stress = -30; }), 2081, 12,
                     1, 101, 29895, 81.9041096f},
        EstimateCase{"day 0 becomes 1, the month untouched",
                     neutralWith([](Answers &a) { a.stress = 1; }), 2049, 8, 1,
                     69, 18095, 49.5753425f},
        EstimateCase{"day -1 wraps to 29, month 5 - 1 + 2",
                     neutralWith([](Answers &a) { a.stress = 2; }), 2048, 6, 29,
                     68, 17698, 48.4876712f},
        EstimateCase{"day -29 wraps to 1, month 5 - 15 + 2 = -8 wraps to 4",
                     neutralWith([](Answers &a) { a.stress = 30; }), 2019, 4, 1,
                     39, 7025, 19.2465753f},
        EstimateCase{"day -30 wraps to 0, which becomes 1",
                     neutralWith([](Answers &a) { a.stress = 31; }), 2018, 4, 1,
                     38, 6660, 18.2465753f},
        EstimateCase{"day -31 wraps once, to -1",
                     neutralWith([](Answers &a) { a.stress = 32; }), 2017, 3,
                     -1, 37, 6263, 17.1589041f}),
    testing::NameFromWords<&EstimateCase::what>{});

// The month before its one wrap: 12 and 1 stay, 13 and 0 wrap with the year
// carried up or down, -13 wraps once to -1.
INSTANTIATE_TEST_SUITE_P(
    MonthWrapEdges, EstimateLifespanTest,
    ::testing::Values(
        EstimateCase{"month 12 stays",
                     neutralWith([](Answers &a) { a.birthMonth = 10; }), 2050,
                     12, 1, 70, 18580, 50.9041096f},
        EstimateCase{"month 13 wraps to 1, the year up",
                     neutralWith([](Answers &a) { a.birthMonth = 11; }), 2051,
                     1, 1, 71, 18615, 51.0f},
        EstimateCase{"month 1 after a day carry stays",
                     neutralWith([](Answers &a) {
                       a.birthMonth = 1;
                       a.stress = 2;
                     }),
                     2048, 1, 29, 68, 17548, 48.0767123f},
        EstimateCase{"month 0 wraps to 12, the year down",
                     neutralWith([](Answers &a) {
                       a.birthMonth = 1;
                       a.stress = 4;
                     }),
                     2045, 12, 27, 65, 16781, 45.9753425f},
        EstimateCase{"month -13 wraps once, to -1", neutralWith([](Answers &a) {
                       a.birthMonth = 1;
                       a.stress = 30;
                     }),
                     2019, -1, 1, 39, 6875, 18.8356164f}),
    testing::NameFromWords<&EstimateCase::what>{});

TEST(EstimateLifespanDrawTest, TakesExactlyOneDraw) {
  LcgRandom random;
  // Only the draws it takes are looked at here, not the estimate.
  static_cast<void>(estimateLifespan(typicalAnswers(), random));
  // The second value of the sequence a default LcgRandom gives. An estimate taking no draw or two
  // would leave a different value next, and would shift the results of callers that share one
  // generator.
  EXPECT_EQ(random.next(), 18467);
}

} // namespace
} // namespace lifespan
