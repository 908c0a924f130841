/*
 * Runs the questions in a fixed order, each step writing its prompt, reading the answer into the
 * shared Answers and, up to breakfast, clearing the screen. Later prompts echo earlier answers, so
 * the steps cannot be reordered freely. Remarks are written after the clearing, which leaves them
 * visible above the next question.
 */
#include "dialogue/Interview.h"

#include "dialogue/MonthNames.h"

#include <cstddef>

namespace lifespan {
namespace {

constexpr std::size_t kNameLength = 9;

void askName(ConsoleTerminal &terminal, Answers &answers) {
  terminal.writeLine("What is your name?");
  answers.name = terminal.readLine(kNameLength);
  terminal.clearScreen();
}

// Needs the name already stored. The year and the month are each echoed in the question that
// follows them, so each must be read before the next prompt is written.
void askBirthDate(ConsoleTerminal &terminal, Answers &answers) {
  terminal.writeText("Hi ");
  terminal.writeTypedText(answers.name);
  terminal.writeLine(", This is a simple program to determine approximately "
                     "which day you will");
  terminal.writeLine("die, so, please enter the year in which you were born:");
  answers.birthYear = terminal.readInt();
  terminal.clearScreen();

  terminal.writeInt(answers.birthYear);
  terminal.writeLine(" was a good year, which month were you born in? (1-12)");
  answers.birthMonth = terminal.readInt();
  terminal.clearScreen();

  terminal.writeText(nameMonth(answers.birthMonth));
  // The line is left open here, so the day is typed right after the prompt. For a month such as 13
  // the name is empty and the line starts with " is one of".
  terminal.writeText(
      " is one of my favorites, and finally, the day please (1-31)");
  answers.birthDay = terminal.readInt();
  terminal.clearScreen();
}

// Opens by echoing the birth day, so it must follow askBirthDate.
void askSmoking(ConsoleTerminal &terminal, Answers &answers) {
  terminal.writeInt(answers.birthDay);
  terminal.writeLine(" Nice.");
  terminal.writeLine("ok, now a few questions.");
  terminal.writeLine("Do you smoke? (1 for yes, 2 for no)");
  answers.smokes = terminal.readInt();
  terminal.clearScreen();
  if (answers.smokes == kAnswerYes)
    terminal.writeLine("Go get some help, Smoking=Death...");
}

// An answer such as 8 or -1 is overwritten by the next attempt. The complaint comes after the
// clearing, so it stands above the repeated question.
void askExercise(ConsoleTerminal &terminal, Answers &answers) {
  for (;;) {
    terminal.writeLine("How many times do you get at least 30 minutes of "
                       "exercise a week? (0-7)");
    answers.exercisePerWeek = terminal.readInt();
    terminal.clearScreen();
    if (isValidExerciseCount(answers.exercisePerWeek))
      return;
    terminal.writeLine("Only 0-7 are valid answers");
  }
}

void askBreakfast(ConsoleTerminal &terminal, Answers &answers) {
  terminal.writeTypedText(answers.name);
  terminal.writeLine(", Do you eat breakfast everyday? (1 yes, 2 no)");
  answers.eatsBreakfast = terminal.readInt();
  terminal.clearScreen();
  // Only 2 brings the remark; an answer such as 3 passes without one, though it is stored all the
  // same.
  if (answers.eatsBreakfast == kAnswerNo)
    terminal.writeLine("Eating breakfast EVERYDAY is very important, it can "
                       "add years to your life.");
}

// Leaves the screen as it is, so questions asked through this pile up below one another.
std::int32_t ask(ConsoleTerminal &terminal, std::string_view question) {
  terminal.writeLine(question);
  return terminal.readInt();
}

// These share one screen with the breakfast remark; the report clears it.
void askMoodAndToday(ConsoleTerminal &terminal, Answers &answers) {
  answers.stress = ask(terminal, "On a scale of 1 to 10, 10 being highest, "
                                 "how stressed out are you?");
  answers.overweight =
      ask(terminal, "Do you consider yourself overweight?(1 yes, 2 no)");
  answers.outlook = ask(terminal, "Are you a pessomist or an optimist? (1 "
                                  "pessomist 2 optimist 3 neither/dont know)");
  answers.currentYear = ask(terminal, "What is the current year?");
  answers.currentMonth = ask(terminal, "What is the curret month? (1-12)");
  answers.currentDay = ask(terminal, "What is the current day? (1-31)");
}

} // namespace

// The steps fill one Answers object in turn, and it is complete only after the last of them.
Answers runInterview(ConsoleTerminal &terminal) {
  Answers answers;
  askName(terminal, answers);
  askBirthDate(terminal, answers);
  askSmoking(terminal, answers);
  askExercise(terminal, answers);
  askBreakfast(terminal, answers);
  askMoodAndToday(terminal, answers);
  return answers;
}

} // namespace lifespan
