// A stand-in for cmd.exe: it records the command line it was started with in
// a file beside itself, so a test can tell whether and how it was started. It
// fails, so a test also sees that nobody tries another interpreter after it.
#include <fstream>
#include <string>

#include <windows.h>

int main() {
  std::string path(MAX_PATH, '\0');
  path.resize(GetModuleFileNameA(nullptr, path.data(),
                                 static_cast<DWORD>(path.size())));
  std::ofstream(path + ".ran") << GetCommandLineA();
  return 1;
}
