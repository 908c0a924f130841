/*
 * Opens the platform's console, runs the dialogue once over it, then closes it.
 */
#include "console/StandardConsole.h"
#include "dialogue/Lifespan.h"

int main() {
  const lifespan::StandardConsole console = lifespan::openStandardConsole();
  lifespan::runLifespan(*console.input, *console.output, console.display);
  lifespan::closeStandardConsole();
  return 0;
}
