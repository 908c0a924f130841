#include "CommandInterpreter.h"
#include "StandardConsole.h"

#include <iostream>
#include <optional>
#include <string>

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

void clearWithCommandInterpreter(std::ostream &) {
  const std::optional<std::wstring> comspec = environmentVariable(L"COMSPEC");
  const std::wstring path = environmentVariable(L"PATH").value_or(L"");
  for (const std::wstring &candidate :
       commandInterpreterCandidates(comspec, path)) {
    if (runCls(candidate))
      return;
  }
}

ConsoleTerminal openStandardConsole() {
  // Lets the streams buffer whole blocks instead of a system call a character.
  std::ios_base::sync_with_stdio(false);
  return ConsoleTerminal(std::cin, std::cout, clearWithCommandInterpreter);
}

} // namespace lifespan
