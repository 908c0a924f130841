#include "dialogue/Report.h"

#include "dialogue/MonthNames.h"

namespace lifespan {

void printReport(ConsoleTerminal &terminal, const Answers &answers,
                 const LifeEstimate &estimate) {
  terminal.clearScreen();

  terminal.writeText("Your approximate death date will be: ");
  terminal.writeText(nameDeathMonth(estimate.monthOfDeath, answers.birthMonth));
  terminal.writeText(", ");
  terminal.writeInt(estimate.dayOfDeath);
  terminal.writeText(" ");
  terminal.writeInt(estimate.yearOfDeath);
  terminal.endLine();

  terminal.writeText("You will live to be ");
  terminal.writeInt(estimate.ageAtDeath);
  terminal.writeLine("  years old");

  terminal.writeText("This is the scary part, You only have ");
  terminal.writeFloat(estimate.yearsLeft);
  terminal.writeLine(" years left");

  // The days show as a single-precision value, as the years do: six
  // significant digits, exponent form from a million days.
  const auto daysLeftShown = static_cast<float>(estimate.daysLeft);
  terminal.writeText("You will only be on this world for ");
  terminal.writeFloat(daysLeftShown);
  terminal.writeLine(" more days!!!");

  terminal.writeLine(
      "Ok, My little program is over, just remember these are "
      "approximate dates and may be very far off, so don't take them "
      "too seriously.");
  terminal.writeLine("This entire program was coded by Quenbarrow!");
  terminal.writeText("(My First useful program! yay for me!)");
  terminal.writeText("Type 0 To Exit the program");

  // Any answer ends the program alike; it only holds the screen open.
  [[maybe_unused]] const std::int32_t exitAnswer = terminal.readInt();
}

} // namespace lifespan
