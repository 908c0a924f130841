// A stand-in for cmd.exe: it leaves a mark in its current folder, so a test
// can tell whether it was ever started.
#include <fstream>

int main() {
  std::ofstream("planted-cmd-ran") << "started\n";
  return 0;
}
