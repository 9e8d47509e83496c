// Program start: "E.EXE", the system editor, on one file.
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <mutex>

#include "platform/doscalls.h"
#include "platform/kernel/editor.h"
#include "platform/kernel/fold.h"
#include "platform/kernel/handoff.h"
#include "platform/kernel/locate.h"
#include "platform/kernel/path.h"
#include "platform/kernel/spawn.h"

namespace kernel {
namespace {

struct Handoff {
  std::mutex mutex;
  std::function<void()> suspend, resume;
};

Handoff& TheHandoff() {
  static auto* handoff = new Handoff;
  return *handoff;
}

std::atomic<Rendition>& TheRendition() {
  static std::atomic<Rendition> rendition{Rendition::kTerminal};
  return rendition;
}

bool IsSet(const char* value) { return value && *value; }

// Run in the new tmux window or terminal emulator around the editor's words and the file
// ("$@"): a failure stays on the screen until a key is pressed, instead of the window closing
// on it.
constexpr const char* kShowFailure = R"sh("$@"
status=$?
[ "$status" -eq 0 ] && exit 0
printf '\n%s failed (exit status %s). Press a key to close this window.' "$1" "$status"
stty -icanon -echo 2>/dev/null
dd bs=1 count=1 >/dev/null 2>&1)sh";

// How long xdg-open is given to fail before it is left to run on.
constexpr std::chrono::milliseconds kAtOnce{1000};

// The words of the first of the variables that is set; empty when none is. A malformed value
// leaves its text in *malformed.
std::vector<std::string> FirstWords(std::initializer_list<const char*> names,
                                    const std::function<const char*(const char*)>& env,
                                    std::string* malformed) {
  for (const char* name : names) {
    const char* value = env(name);
    if (!IsSet(value)) continue;
    auto words = ShellWords(value);
    if (!words) {
      *malformed = value;
      return {};
    }
    if (!words->empty()) return *words;
  }
  return {};
}

bool GraphicalSession(const std::function<const char*(const char*)>& env) {
  return IsSet(env("DISPLAY")) || IsSet(env("WAYLAND_DISPLAY"));
}

EditorLaunch OpenerLaunch(const std::string& hostFile) {
  return {LaunchMode::kGraphical, "xdg-open", {"xdg-open", hostFile}};
}

// A terminal editor in a terminal emulator of the desktop ($TERMINAL, else
// x-terminal-emulator), through the script that keeps a failure on show.
EditorLaunch InTerminalEmulator(const std::vector<std::string>& editor, const std::string& hostFile,
                                const std::function<const char*(const char*)>& env) {
  EditorLaunch launch{LaunchMode::kDesktop, {}, {}};
  std::vector<std::string> terminal = FirstWords({"TERMINAL"}, env, &launch.editor);
  if (!launch.editor.empty()) return launch;
  if (terminal.empty()) terminal = {"x-terminal-emulator"};
  launch.editor = terminal.front();
  launch.argv = std::move(terminal);
  launch.argv.insert(launch.argv.end(), {"-e", "/bin/sh", "-c", kShowFailure, "sh"});
  launch.argv.insert(launch.argv.end(), editor.begin(), editor.end());
  launch.argv.push_back(hostFile);
  return launch;
}

// The window has no terminal to lend. KESTO_EDITOR is started as it stands; $VISUAL and
// $EDITOR are terminal editors, and so is vi when xdg-open is not there for a missing one.
EditorLaunch InTheWindow(const std::string& hostFile,
                         const std::function<const char*(const char*)>& env,
                         const std::function<bool(const std::string&)>& onPath) {
  EditorLaunch launch{LaunchMode::kDesktop, {}, {}};
  std::vector<std::string> own = FirstWords({"KESTO_EDITOR"}, env, &launch.editor);
  if (!launch.editor.empty()) return launch;
  if (!own.empty()) {
    launch.editor = own.front();
    launch.argv = std::move(own);
    launch.argv.push_back(hostFile);
    return launch;
  }
  std::vector<std::string> words = FirstWords({"VISUAL", "EDITOR"}, env, &launch.editor);
  if (!launch.editor.empty()) return launch;
  if (words.empty() && onPath("xdg-open")) return OpenerLaunch(hostFile);
  if (words.empty()) words = {"vi"};
  return InTerminalEmulator(words, hostFile, env);
}

// A double-quoted part from text[i] (the opening quote); i ends on the closing quote.
bool DoubleQuoted(const std::string& text, size_t& i, std::string* word) {
  for (++i; i < text.size() && text[i] != '"'; ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && std::strchr("\"\\$`", text[i + 1])) ++i;
    *word += text[i];
  }
  return i < text.size();
}

// The host path of a regular file named by an OS/2 path, resolved as every path is.
USHORT HostFile(PCSZ name, std::string* out) {
  OsPath path;
  if (USHORT rc = ParsePath(name, &path)) return rc;
  Entry entry;
  if (USHORT rc = LocateEntry(path, &entry)) return rc;
  if (!S_ISREG(entry.st.st_mode)) return ERROR_ACCESS_DENIED;
  *out = path.view.drive->root == "/" ? "" : path.view.drive->root;
  for (const auto& part : entry.actual) *out += "/" + part;
  return NO_ERROR;
}

bool Runnable(const std::string& program) {
  if (program.find('/') != std::string::npos) return ::access(program.c_str(), X_OK) == 0;
  return !FindOnPath(program).empty();
}

// Runs a program in the terminal and waits, the screen handed over meanwhile. Like system(),
// the terminal's interrupt and quit keys go to the program only. A program that is not there
// fails before the screen is given up.
int RunInTerminal(const std::vector<std::string>& argv) {
  if (!Runnable(argv.front())) return -1;
  std::function<void()> suspend, resume;
  {
    Handoff& h = TheHandoff();
    std::lock_guard lock(h.mutex);
    suspend = h.suspend;
    resume = h.resume;
  }
  struct sigaction ignore = {}, oldInt, oldQuit;
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  if (suspend) suspend();
  sigaction(SIGINT, &ignore, &oldInt);
  sigaction(SIGQUIT, &ignore, &oldQuit);
  SpawnIo io;
  io.inheritAll = true;
  pid_t pid = Spawn(argv, io);
  int status = pid < 0 ? -1 : WaitChild(pid);
  sigaction(SIGINT, &oldInt, nullptr);
  sigaction(SIGQUIT, &oldQuit, nullptr);
  if (resume) resume();
  return status;
}

// tmux returns once the window is there; xdg-open is given a moment to fail and is left to run
// on after it.
USHORT AwaitStart(LaunchMode mode, pid_t pid) {
  auto limit = mode == LaunchMode::kTmuxWindow ? std::chrono::milliseconds::max() : kAtOnce;
  int status = WaitChildFor(pid, limit);
  if (status == kStillRunning) {
    ReapLater(pid);
    return NO_ERROR;
  }
  return status == 0 ? NO_ERROR : ERROR_FILE_NOT_FOUND;
}

}  // namespace

std::optional<std::vector<std::string>> ShellWords(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == ' ' || c == '\t' || c == '\n') {
      if (inWord) words.push_back(std::move(word));
      word.clear();
      inWord = false;
      continue;
    }
    inWord = true;
    if (c == '\\') {
      if (i + 1 < text.size()) word += text[++i];
    } else if (c == '\'') {
      size_t end = text.find('\'', i + 1);
      if (end == std::string::npos) return std::nullopt;
      word.append(text, i + 1, end - i - 1);
      i = end;
    } else if (c == '"') {
      if (!DoubleQuoted(text, i, &word)) return std::nullopt;
    } else {
      word += c;
    }
  }
  if (inWord) words.push_back(std::move(word));
  return words;
}

void SetTerminalHandoff(std::function<void()> suspend, std::function<void()> resume) {
  Handoff& h = TheHandoff();
  std::lock_guard lock(h.mutex);
  h.suspend = std::move(suspend);
  h.resume = std::move(resume);
}

void SetRendition(Rendition rendition) { TheRendition() = rendition; }

EditorLaunch PlanEditor(const std::string& hostFile,
                        const std::function<const char*(const char*)>& env,
                        const std::function<bool(const std::string&)>& onPath,
                        Rendition rendition) {
  if (rendition == Rendition::kWindow) return InTheWindow(hostFile, env, onPath);
  EditorLaunch launch{LaunchMode::kTerminal, {}, {}};
  std::vector<std::string> words = FirstWords({"KESTO_EDITOR", "VISUAL", "EDITOR"}, env, &launch.editor);
  if (!launch.editor.empty()) return launch;
  if (words.empty() && GraphicalSession(env) && onPath("xdg-open")) return OpenerLaunch(hostFile);
  if (words.empty()) words = {"vi"};
  launch.editor = words.front();
  words.push_back(hostFile);
  if (IsSet(env("TMUX"))) {
    launch.mode = LaunchMode::kTmuxWindow;
    launch.argv = {"tmux", "new-window", "--", "/bin/sh", "-c", kShowFailure, "sh"};
    launch.argv.insert(launch.argv.end(), words.begin(), words.end());
  } else {
    launch.argv = std::move(words);
  }
  return launch;
}

}  // namespace kernel

USHORT DosExecPgm(PCHAR achFailName, SHORT cbFailName, USHORT, PCSZ pszArgs, PCSZ,
                  PRESULTCODES prescResults, PCSZ pszPgmName) {
  using namespace kernel;
  auto fail = [&](USHORT rc, PCSZ failed) {
    if (achFailName && cbFailName > 0 && failed) {
      std::strncpy(achFailName, failed, static_cast<size_t>(cbFailName) - 1);
      achFailName[cbFailName - 1] = '\0';
    }
    return rc;
  };
  if (!pszPgmName || !FoldedEqual(pszPgmName, "E.EXE")) return fail(ERROR_FILE_NOT_FOUND, pszPgmName);
  if (!pszArgs) return fail(ERROR_INVALID_PARAMETER, pszPgmName);
  PCSZ argument = pszArgs + std::strlen(pszArgs) + 1;  // after the program name
  if (!*argument) return fail(ERROR_INVALID_PARAMETER, pszPgmName);
  std::string file;
  if (HostFile(argument, &file) != NO_ERROR) return fail(ERROR_OPEN_FAILED, argument);

  EditorLaunch launch = PlanEditor(
      file, [](const char* name) { return std::getenv(name); },
      [](const std::string& program) { return !FindOnPath(program).empty(); }, TheRendition());
  PCSZ editor = launch.editor.c_str();
  if (launch.argv.empty()) return fail(ERROR_INVALID_PARAMETER, editor);
  if (prescResults) *prescResults = {};
  if (launch.mode == LaunchMode::kTerminal) {
    int status = RunInTerminal(launch.argv);
    if (status != 0) return fail(ERROR_FILE_NOT_FOUND, editor);
    return NO_ERROR;
  }
  SpawnIo io;
  // A program of the desktop outlives the program, and an interrupt from the terminal that
  // started the program does not reach it.
  io.newSession = launch.mode != LaunchMode::kTmuxWindow;
  pid_t pid = Spawn(launch.argv, io);
  PCSZ program = launch.argv.front().c_str();
  if (pid < 0) return fail(ERROR_FILE_NOT_FOUND, program);
  if (launch.mode == LaunchMode::kDesktop) {
    ReapLater(pid);
  } else if (USHORT rc = AwaitStart(launch.mode, pid)) {
    return fail(rc, program);
  }
  if (prescResults) prescResults->codeTerminate = static_cast<USHORT>(pid);
  return NO_ERROR;
}
