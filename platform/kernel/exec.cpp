// Program start: "E.EXE", the system editor, on one file.
#include <signal.h>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <sstream>

#include "platform/doscalls.h"
#include "platform/kernel/editor.h"
#include "platform/kernel/fold.h"
#include "platform/kernel/handoff.h"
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

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

bool IsSet(const char* value) { return value && *value; }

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

// Runs a program in the terminal and waits, the screen handed over meanwhile. Like system(),
// the terminal's interrupt and quit keys go to the program only.
int RunInTerminal(const std::vector<std::string>& argv) {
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

}  // namespace

void SetTerminalHandoff(std::function<void()> suspend, std::function<void()> resume) {
  Handoff& h = TheHandoff();
  std::lock_guard lock(h.mutex);
  h.suspend = std::move(suspend);
  h.resume = std::move(resume);
}

EditorLaunch PlanEditor(const std::string& hostFile,
                        const std::function<const char*(const char*)>& env) {
  const char* chosen = env("KESTO_EDITOR");
  bool override = IsSet(chosen);
  if (!override) chosen = IsSet(env("VISUAL")) ? env("VISUAL") : env("EDITOR");
  std::vector<std::string> editor = Words(IsSet(chosen) ? chosen : "vi");
  if (editor.empty()) editor = {"vi"};

  EditorLaunch launch;
  if (IsSet(env("TMUX"))) {
    launch.mode = LaunchMode::kTmuxWindow;
    launch.argv = {"tmux", "new-window", "--"};
    launch.argv.insert(launch.argv.end(), editor.begin(), editor.end());
  } else if (IsSet(env("DISPLAY")) || IsSet(env("WAYLAND_DISPLAY"))) {
    launch.mode = LaunchMode::kGraphical;
    launch.argv = override ? editor : std::vector<std::string>{"xdg-open"};
  } else {
    launch.mode = LaunchMode::kTerminal;
    launch.argv = editor;
  }
  launch.argv.push_back(hostFile);
  return launch;
}

}  // namespace kernel

USHORT DosExecPgm(PCHAR achFailName, SHORT cbFailName, USHORT, PCSZ pszArgs, PCSZ,
                  PRESULTCODES prescResults, PCSZ pszPgmName) {
  using namespace kernel;
  auto fail = [&](USHORT rc) {
    if (achFailName && cbFailName > 0 && pszPgmName) {
      std::strncpy(achFailName, pszPgmName, static_cast<size_t>(cbFailName) - 1);
      achFailName[cbFailName - 1] = '\0';
    }
    return rc;
  };
  if (!pszPgmName || !FoldedEqual(pszPgmName, "E.EXE")) return fail(ERROR_FILE_NOT_FOUND);
  if (!pszArgs) return fail(ERROR_INVALID_PARAMETER);
  PCSZ argument = pszArgs + std::strlen(pszArgs) + 1;  // after the program name
  if (!*argument) return fail(ERROR_INVALID_PARAMETER);
  std::string file;
  if (USHORT rc = HostFile(argument, &file)) return fail(rc);

  EditorLaunch launch = PlanEditor(file, [](const char* name) { return std::getenv(name); });
  if (prescResults) *prescResults = {};
  if (launch.mode == LaunchMode::kTerminal) {
    int status = RunInTerminal(launch.argv);
    if (status < 0) return fail(ERROR_FILE_NOT_FOUND);
    if (prescResults) prescResults->codeResult = static_cast<USHORT>(status);
    return NO_ERROR;
  }
  SpawnIo io;
  pid_t pid = Spawn(launch.argv, io);
  if (pid < 0) return fail(ERROR_FILE_NOT_FOUND);
  ReapLater(pid);
  if (prescResults) prescResults->codeTerminate = static_cast<USHORT>(pid);
  return NO_ERROR;
}
