#include "Lifespan.h"
#include "StandardConsole.h"

int main() {
  const lifespan::StandardConsole console = lifespan::openStandardConsole();
  lifespan::runLifespan(*console.input, *console.output, console.display);
  return 0;
}
