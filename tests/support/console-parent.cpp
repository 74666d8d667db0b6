// A console program that starts another the way cmd.exe starts a windowed program on Windows:
// with a console of its own, but handing the child no standard handles, so that whatever the
// child writes reaches the console only if it attaches to it. (Wine hands its programs the
// caller's handles, windowed ones too, and would hide a program that never looks for the
// console.) After the child ends, the text on the console's screen is written to the stdout
// this program was given, and its status is the child's.
//
//   zennovar_console_parent.exe PROGRAM.exe [ARGS...]
#include <windows.h>

#include <string>
#include <vector>

namespace {

void Put(HANDLE out, const std::wstring& text) {
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                        nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), bytes,
                      nullptr, nullptr);
  DWORD written = 0;
  WriteFile(out, utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr);
}

// The console's screen, line by line, without the blanks that pad each line.
std::wstring ScreenText() {
  const HANDLE screen =
      CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (screen == INVALID_HANDLE_VALUE || GetConsoleScreenBufferInfo(screen, &info) == 0) return L"";
  std::wstring text;
  const SHORT width = info.dwSize.X;
  std::vector<wchar_t> line(static_cast<std::size_t>(width));
  for (SHORT y = 0; y <= info.dwCursorPosition.Y; ++y) {
    DWORD read = 0;
    ReadConsoleOutputCharacterW(screen, line.data(), static_cast<DWORD>(width), {0, y}, &read);
    std::wstring row(line.data(), read);
    row.erase(row.find_last_not_of(L' ') + 1);
    text += row + L"\n";
  }
  CloseHandle(screen);
  return text;
}

}  // namespace

// The C runtime's entry for wide arguments (-municode).
int wmain(int argc, wchar_t** argv);

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return 2;
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  // A console of its own, whatever this program was started with.
  FreeConsole();
  if (AllocConsole() == 0) {
    Put(out, L"console-parent: no console\n");
    return 3;
  }
  std::wstring line;
  for (int i = 1; i < argc; ++i) line += (i > 1 ? L" \"" : L"\"") + std::wstring(argv[i]) + L"\"";
  STARTUPINFOW start{};
  start.cb = sizeof start;
  start.dwFlags = STARTF_USESTDHANDLES;
  PROCESS_INFORMATION process{};
  if (CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &start,
                     &process) == 0) {
    Put(out, L"console-parent: cannot start the program\n");
    return 3;
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 1;
  GetExitCodeProcess(process.hProcess, &status);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  Put(out, ScreenText());
  return static_cast<int>(status);
}
