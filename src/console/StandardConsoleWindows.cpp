#include "CommandInterpreter.h"
#include "StandardConsole.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <string>

#include <io.h>
#include <windows.h>

namespace lifespan {
namespace {

std::optional<std::wstring> environmentVariable(const wchar_t *name) {
  const DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
  if (size == 0)
    return std::nullopt;
  std::wstring value(size, L'\0');
  const DWORD length = GetEnvironmentVariableW(name, value.data(), size);
  if (length == 0 || length >= size)
    return std::nullopt;
  value.resize(length);
  return value;
}

/// Starts \p program by its own path, never searched for, with "/c cls", this
/// program's environment and standard handles, and waits for it to end.
bool runCls(const std::wstring &program) {
  std::wstring commandLine = L"\"" + program + L"\" /c cls";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr,
                      TRUE, 0, nullptr, nullptr, &startup, &process))
    return false;
  WaitForSingleObject(process.hProcess, INFINITE);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return true;
}

} // namespace

void clearWithCommandInterpreter(OutputSink &) {
  const std::optional<std::wstring> comspec = environmentVariable(L"COMSPEC");
  const std::wstring path = environmentVariable(L"PATH").value_or(L"");
  for (const std::wstring &candidate :
       commandInterpreterCandidates(comspec, path)) {
    if (runCls(candidate))
      return;
  }
}

// The C runtime's descriptors 0 and 1 are in text mode: it turns CR LF into
// LF on input and LF into CR LF on output, as on every Windows console.
std::size_t StandardInput::read(char *buffer, std::size_t size) {
  const auto limit =
      static_cast<unsigned>(std::min<std::size_t>(size, INT_MAX));
  const int count = _read(0, buffer, limit);
  return count > 0 ? static_cast<std::size_t>(count) : 0;
}

StandardOutput::StandardOutput() = default;

void StandardOutput::write(std::string_view bytes) {
  while (!bytes.empty()) {
    const auto limit =
        static_cast<unsigned>(std::min<std::size_t>(bytes.size(), INT_MAX));
    const int count = _write(1, bytes.data(), limit);
    if (count <= 0)
      return;
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
}

ScreenClear platformScreenClear() { return clearWithCommandInterpreter; }

} // namespace lifespan
