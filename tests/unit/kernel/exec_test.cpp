/*
 * Covers the choice of an editor command and the start of that editor through DosExecPgm. The plan
 * tests are driven by a made-up environment and compare the resulting words and launch mode; one
 * of them also runs the tmux script to see what it prints. The Exec fixtures start real processes:
 * shell scripts stand in for editors, terminal emulators and xdg-open and leave files in the
 * sandbox, which the tests wait for and read. Environment variables, the screen handoff callbacks
 * and the rendition are process-wide, so set-up and tear-down must stay paired.
 */
#include "platform/kernel/editor.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <thread>

#include "kernel_helpers.h"
#include "platform/kernel/handoff.h"
#include "support/sandbox.h"

namespace {

using Env = std::map<std::string, std::string>;
using V = std::vector<std::string>;
using kernel::LaunchMode;

// Gives PlanEditor a map as its environment and a program lookup that knows at most xdg-open, so
// the result does not depend on the machine running the test. The pointers handed out point into
// env, which lives until the call returns.
kernel::EditorLaunch Plan(const Env& env, const std::string& file = "/x/my file.txt",
                          bool xdgOpen = true, kernel::Rendition rendition = kernel::Rendition::kTerminal) {
  return kernel::PlanEditor(
      file,
      [&env](const char* name) -> const char* {
        auto it = env.find(name);
        return it == env.end() ? nullptr : it->second.c_str();
      },
      [xdgOpen](const std::string& program) { return xdgOpen && program == "xdg-open"; }, rendition);
}

// The tmux window's command without the tmux part, and the editor's words after the script.
V TmuxEditorWords(const kernel::EditorLaunch& plan) {
  // Seven words come before the editor: tmux, new-window, --, /bin/sh, -c, the script and sh. With
  // exactly seven the result is empty, while a shorter plan would put the start of the range past
  // its end.
  if (plan.argv.size() < 7) return {};
  return V(plan.argv.begin() + 7, plan.argv.end());
}

// The rows fix the order of choice: KESTO_EDITOR, then VISUAL, then EDITOR, then xdg-open in a
// graphical session, then vi. A value that is empty or only blanks counts as not set, so VISUAL="
// " with EDITOR=nano gives nano.
TEST(EditorPlan, Table) {
  const std::string f = "/x/my file.txt";
  struct Case {
    Env env;
    bool xdgOpen;
    LaunchMode mode;
    V argv;
  } cases[] = {
      {{}, true, LaunchMode::kTerminal, {"vi", f}},
      {{{"EDITOR", "nano"}}, true, LaunchMode::kTerminal, {"nano", f}},
      {{{"EDITOR", "nano"}, {"VISUAL", "emacs -nw"}}, true, LaunchMode::kTerminal, {"emacs", "-nw", f}},
      {{{"KESTO_EDITOR", "/rec"}, {"VISUAL", "vim"}}, true, LaunchMode::kTerminal, {"/rec", f}},
      // A graphical session does not override the user's editor...
      {{{"DISPLAY", ":0"}, {"EDITOR", "vim"}}, true, LaunchMode::kTerminal, {"vim", f}},
      {{{"WAYLAND_DISPLAY", "w-0"}, {"VISUAL", "code -w"}}, true, LaunchMode::kTerminal, {"code", "-w", f}},
      // ...it stands in for a missing one, when xdg-open is there to use.
      {{{"DISPLAY", ":0"}}, true, LaunchMode::kGraphical, {"xdg-open", f}},
      {{{"WAYLAND_DISPLAY", "w-0"}, {"TMUX", "t"}}, true, LaunchMode::kGraphical, {"xdg-open", f}},
      {{{"DISPLAY", ":0"}}, false, LaunchMode::kTerminal, {"vi", f}},
      // Split as the shell splits: quotes and backslashes, nothing expanded.
      {{{"EDITOR", R"("/opt/My Editor/ed" --wait 'a b' c\ d "q\"x" $HOME)"}}, true, LaunchMode::kTerminal,
       {"/opt/My Editor/ed", "--wait", "a b", "c d", "q\"x", "$HOME", f}},
      {{{"EDITOR", "nano"}, {"VISUAL", "   "}}, true, LaunchMode::kTerminal, {"nano", f}},
      {{{"EDITOR", ""}, {"VISUAL", ""}}, true, LaunchMode::kTerminal, {"vi", f}},
  };
  for (const auto& c : cases) {
    auto plan = Plan(c.env, f, c.xdgOpen);
    EXPECT_EQ(plan.mode, c.mode) << c.argv.front();
    EXPECT_EQ(plan.argv, c.argv);
    // In a usable plan this is the first word alone, after unquoting. When a value cannot be split
    // it is the whole value, as the check after the loop shows.
    EXPECT_EQ(plan.editor, c.argv.front());
  }
  // A file name that looks like shell syntax stays one plain argument.
  EXPECT_EQ(Plan({}, "/x/$(rm -rf ~); `x`").argv.back(), "/x/$(rm -rf ~); `x`");
  // A value with an open quote chooses nothing, and says which value it was.
  auto bad = Plan({{"VISUAL", "emacs 'unclosed"}, {"EDITOR", "vi"}});
  EXPECT_TRUE(bad.argv.empty());
  EXPECT_EQ(bad.editor, "emacs 'unclosed");
}

TEST(EditorPlan, InTmuxTheEditorRunsInANewWindowThroughAFixedScript) {
  auto plan = Plan({{"TMUX", "/tmp/tmux-0/default,1,0"}, {"EDITOR", "emacsclient -t"}}, "/x/$(id).txt");
  EXPECT_EQ(plan.mode, LaunchMode::kTmuxWindow);
  ASSERT_GE(plan.argv.size(), 7u);
  EXPECT_EQ(V(plan.argv.begin(), plan.argv.begin() + 5), (V{"tmux", "new-window", "--", "/bin/sh", "-c"}));
  // After sh -c and the script, the next word becomes $0. This filler keeps the editor's first
  // word at $1, so "$@" in the script would be the complete editor command with its file.
  EXPECT_EQ(plan.argv[6], "sh");
  EXPECT_EQ(TmuxEditorWords(plan), (V{"emacsclient", "-t", "/x/$(id).txt"}));
  EXPECT_EQ(plan.argv[5].find("/x/"), std::string::npos) << "the file is not in the script";
}

// In the window there is no terminal to lend: a terminal editor gets a terminal emulator, which
// runs it through the tmux window's script so that its failure stays readable.
TEST(EditorPlan, InTheWindowATerminalEditorGetsATerminalEmulator) {
  const std::string f = "/x/my file.txt";
  // Taken from a tmux plan and not spelled out, so the table below demands that both ways of
  // launching share one script text.
  const std::string script = Plan({{"TMUX", "t"}}).argv[5];
  // Builds the expected words in order: the terminal and its options, -e, the shell with the
  // script and its $0, then the editor and last the file. For TERMINAL="urxvt -hold" and
  // VISUAL="emacs -nw" that is urxvt -hold -e /bin/sh -c script sh emacs -nw file.
  auto emulator = [&](V terminal, V editor) {
    V argv = std::move(terminal);
    argv.insert(argv.end(), {"-e", "/bin/sh", "-c", script, "sh"});
    argv.insert(argv.end(), editor.begin(), editor.end());
    argv.push_back(f);
    return argv;
  };
  struct Case {
    Env env;
    bool xdgOpen;
    LaunchMode mode;
    V argv;
  } cases[] = {
      {{}, true, LaunchMode::kGraphical, {"xdg-open", f}},
      {{}, false, LaunchMode::kDesktop, emulator({"x-terminal-emulator"}, {"vi"})},
      {{{"EDITOR", "nano"}}, true, LaunchMode::kDesktop, emulator({"x-terminal-emulator"}, {"nano"})},
      {{{"VISUAL", "emacs -nw"}, {"EDITOR", "nano"}, {"TERMINAL", "urxvt -hold"}}, true, LaunchMode::kDesktop,
       emulator({"urxvt", "-hold"}, {"emacs", "-nw"})},
      // Started from tmux, the window still opens the editor on the desktop.
      {{{"TMUX", "t"}, {"EDITOR", "vim"}, {"TERMINAL", "xterm"}}, true, LaunchMode::kDesktop,
       emulator({"xterm"}, {"vim"})},
      // The program's own setting is started as it stands: it may be a graphical editor.
      {{{"KESTO_EDITOR", "gedit --new-window"}, {"EDITOR", "vim"}}, true, LaunchMode::kDesktop,
       {"gedit", "--new-window", f}},
  };
  for (const auto& c : cases) {
    auto plan = Plan(c.env, f, c.xdgOpen, kernel::Rendition::kWindow);
    EXPECT_EQ(plan.mode, c.mode) << c.argv.front();
    EXPECT_EQ(plan.argv, c.argv);
    EXPECT_EQ(plan.editor, c.argv.front());
  }
  auto bad = Plan({{"EDITOR", "vim"}, {"TERMINAL", "xterm -title 'open"}}, f, true, kernel::Rendition::kWindow);
  EXPECT_TRUE(bad.argv.empty());
  EXPECT_EQ(bad.editor, "xterm -title 'open");
}

// What the tmux window runs, with its output read back; input is at its end at once, as if a
// key had been pressed.
std::string RunWindowScript(const kernel::EditorLaunch& plan) {
  // The arguments are gathered before the fork, since allocating memory in the child is not
  // allowed if other threads exist. Starting at index 3 drops tmux, new-window and --, so args[0]
  // is /bin/sh; execv needs the closing null pointer.
  std::vector<char*> args;
  for (size_t i = 3; i < plan.argv.size(); ++i) args.push_back(const_cast<char*>(plan.argv[i].c_str()));
  args.push_back(nullptr);
  int out[2];
  if (pipe(out) != 0) return {};
  pid_t pid = fork();
  if (pid == 0) {
    // Nothing but system calls between fork and exec.
    dup2(out[1], 1);
    dup2(out[1], 2);
    int null = open("/dev/null", O_RDONLY);
    dup2(null, 0);
    execv(args[0], args.data());
    // Reached only if execv failed. _exit skips the exit handlers and the stdio buffers copied
    // from the parent, which would otherwise be written out twice.
    _exit(126);
  }
  // The parent must give up its own write end, or the read loop below would never see the end of
  // the output.
  close(out[1]);
  std::string text;
  char buf[512];
  // Read to the end before waiting: a child blocked on a full pipe would never exit, and waitpid
  // would hang.
  for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return text;
}

TEST(EditorPlan, TheTmuxWindowShowsAFailureUntilAKeyIsPressed) {
  // The value splits into /bin/sh, -c and "exit 3", and the file name added after them is merely
  // $0 of that inner shell. It therefore ends with status 3, the number the message must show.
  auto failing = Plan({{"TMUX", "t"}, {"EDITOR", "/bin/sh -c 'exit 3'"}});
  std::string shown = RunWindowScript(failing);
  EXPECT_NE(shown.find("failed (exit status 3). Press a key"), std::string::npos) << shown;
  // 127 is the status a shell gives for a command it cannot find.
  EXPECT_NE(RunWindowScript(Plan({{"TMUX", "t"}, {"EDITOR", "/no/such/editor"}})).find("exit status 127"),
            std::string::npos);
  EXPECT_EQ(RunWindowScript(Plan({{"TMUX", "t"}, {"EDITOR", "true"}})), "");
}

// Starts real editors through DosExecPgm in an environment cut down to known values. The default
// editor is a script that writes its arguments, one per line, to record.txt, so the presence and
// content of that file tell whether it ran and on what.
class Exec : public SandboxTest {
 protected:
  void SetUp() override {
    for (const char* v : {"TMUX", "DISPLAY", "WAYLAND_DISPLAY", "VISUAL", "EDITOR", "TERMINAL", "PATH"}) {
      // A variable that was not set gets no entry. PATH is saved here too, as it is replaced just
      // below with one that searches the sandbox's bin first.
      if (const char* old = getenv(v)) saved_[v] = old;
      unsetenv(v);
    }
    setenv("PATH", (box.host("bin") + ":/usr/bin:/bin").c_str(), 1);
    record_ = box.host("record.txt");
    // The arguments go to a temporary name and are then moved into place, so record.txt is
    // complete from the moment it exists. Recorded() only polls for existence and relies on this.
    Script("editor.sh", "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + record_ + ".tmp'\n"
                        "mv '" + record_ + ".tmp' '" + record_ + "'\n");
    setenv("KESTO_EDITOR", box.host("editor.sh").c_str(), 1);
    box.write("c/Notes/my file.txt", "text");
  }
  void TearDown() override {
    unsetenv("KESTO_EDITOR");
    unsetenv("PATH");
    for (const auto& [k, v] : saved_) setenv(k.c_str(), v.c_str(), 1);
    kernel::SetTerminalHandoff(nullptr, nullptr);
  }
  void Script(const std::string& relative, const std::string& body) {
    box.write(relative, "#!/bin/sh\n" + body);
    chmod(box.host(relative).c_str(), 0755);
  }
  // Builds the argument block: program name, a zero byte, the file, and two more zero bytes, as in
  // "E\0C:\none.txt\0\0". The failure name is emptied first so that a name left by an earlier
  // start cannot pass for a new one.
  USHORT Start(const char* file) {
    std::string args = std::string("E") + '\0' + file + '\0' + '\0';
    RESULTCODES results;
    failName_[0] = '\0';
    return DosExecPgm(failName_, sizeof failName_, EXEC_ASYNC, args.c_str(), nullptr, &results, "E.EXE");
  }
  // Waits for an editor that the start did not wait for: up to 500 steps of 10 ms, about five
  // seconds, and less once the record appears.
  bool Recorded() {
    for (int i = 0; i < 500 && !box.exists("record.txt"); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return box.exists("record.txt");
  }
  std::string record_;
  CHAR failName_[81];
  std::map<std::string, std::string> saved_;
};

TEST_F(Exec, InTheTerminalTheScreenIsLentForTheEditor) {
  std::vector<std::string> calls;
  // The resume callback looks for the record at the moment it is called, so "resume after" shows
  // that the editor had finished before the screen was taken back.
  kernel::SetTerminalHandoff([&] { calls.push_back("suspend"); },
                             [&] { calls.push_back(box.exists("record.txt") ? "resume after" : "resume early"); });
  // The name differs in case from Notes/my file.txt on the host, yet the editor must receive the
  // host's own spelling.
  ASSERT_EQ(Start("C:\\notes\\MY FILE.TXT"), NO_ERROR);
  EXPECT_EQ(calls, (std::vector<std::string>{"suspend", "resume after"}));
  char real[PATH_MAX];
  ASSERT_TRUE(realpath(box.host("c/Notes/my file.txt").c_str(), real));
  EXPECT_EQ(HostContents(record_), std::string(real) + "\n");
}

TEST_F(Exec, InAGraphicalSessionWithoutAnEditorXdgOpenRunsAndNothingWaits) {
  unsetenv("KESTO_EDITOR");
  setenv("DISPLAY", ":99", 1);
  // The sandbox's bin comes first in PATH, so this script is found before an installed xdg-open.
  // It passes its arguments on to the recording editor.
  Script("bin/xdg-open", "exec '" + box.host("editor.sh") + "' \"$@\"\n");
  bool lent = false;
  kernel::SetTerminalHandoff([&] { lent = true; }, [] {});
  ASSERT_EQ(Start("C:\\Notes\\my file.txt"), NO_ERROR);
  EXPECT_TRUE(Recorded());
  EXPECT_FALSE(lent);
}

// Each failure is told: the code says whose it is, the name says what failed.
TEST_F(Exec, AFailedStartIsReported) {
  Script("fails.sh", "exit 3\n");
  struct Case {
    const char* kestoEditor;  // null: none, and xdg-open in a graphical session
    const char* xdgOpen;      // its script, or null for none on PATH
    const char* file;
    USHORT rc;
    std::string failName;
  } cases[] = {
      {"/no/such/editor --flag", nullptr, "C:\\Notes\\my file.txt", ERROR_FILE_NOT_FOUND, "/no/such/editor"},
      {"fails.sh", nullptr, "C:\\Notes\\my file.txt", ERROR_FILE_NOT_FOUND, "fails.sh"},
      {"'unclosed", nullptr, "C:\\Notes\\my file.txt", ERROR_INVALID_PARAMETER, "'unclosed"},
      {nullptr, "exit 4\n", "C:\\Notes\\my file.txt", ERROR_FILE_NOT_FOUND, "xdg-open"},
      {"editor.sh", nullptr, "C:\\none.txt", ERROR_OPEN_FAILED, "C:\\none.txt"},
      {"editor.sh", nullptr, "C:\\Notes", ERROR_OPEN_FAILED, "C:\\Notes"},
  };
  // Set for the whole table, but KESTO_EDITOR takes precedence, so only the row without it reaches
  // xdg-open.
  setenv("DISPLAY", ":99", 1);
  int lent = 0;
  kernel::SetTerminalHandoff([&] { ++lent; }, [] {});
  for (const auto& c : cases) {
    if (c.kestoEditor) {
      std::string value = c.kestoEditor;
      // A bare script name such as fails.sh is turned into its sandbox path. Values with a slash,
      // or with a leading quote that must stay unclosed, are used as written.
      if (value.find('/') == std::string::npos && value[0] != '\'') value = box.host(value);
      setenv("KESTO_EDITOR", value.c_str(), 1);
    } else {
      unsetenv("KESTO_EDITOR");
    }
    // Clears the script of an earlier row; removing a file that does not exist is no error here.
    std::filesystem::remove(box.host("bin/xdg-open"));
    if (c.xdgOpen) Script("bin/xdg-open", c.xdgOpen);
    EXPECT_EQ(Start(c.file), c.rc) << c.file;
    std::string expected = c.failName;
    if (expected == "fails.sh") expected = box.host(expected);
    EXPECT_EQ(std::string(failName_), expected);
  }
  EXPECT_FALSE(box.exists("record.txt"));
  // Of the six rows only fails.sh gets as far as running in the terminal. A missing program, an
  // open quote, xdg-open, a missing file and a directory must leave the screen alone.
  EXPECT_EQ(lent, 1) << "the screen is lent only to the editor that is there";
}

TEST_F(Exec, OnlyTheEditorOnAFileOfTheDrive) {
  box.write("outside.txt", "x");
  // The link lies on the drive but leads outside its root, so the start must be refused although
  // the target exists.
  ASSERT_EQ(symlink(box.host("outside.txt").c_str(), box.host("c/link.txt").c_str()), 0);
  EXPECT_NE(Start("C:\\link.txt"), NO_ERROR);
  // The file is a good one here, so the refusal can only be due to the program name.
  std::string args = std::string("X") + '\0' + "C:\\Notes\\my file.txt" + '\0' + '\0';
  RESULTCODES results;
  EXPECT_NE(DosExecPgm(nullptr, 0, EXEC_ASYNC, args.c_str(), nullptr, &results, "X.EXE"), NO_ERROR);
  EXPECT_FALSE(box.exists("record.txt"));
}

// In the window: fake terminal emulators record their arguments and run the command after -e;
// the editor records its file and then waits to be let go, so that a start that waited for it
// would never return.
class ExecInTheWindow : public Exec {
 protected:
  void SetUp() override {
    // The base set-up goes first: it clears EDITOR and TERMINAL, which are given their values
    // below, and sets the KESTO_EDITOR that is removed next.
    Exec::SetUp();
    unsetenv("KESTO_EDITOR");
    kernel::SetRendition(kernel::Rendition::kWindow);
    const std::string released = box.host("released");
    // The wait ends after 1000 rounds of 0.01 s, about ten seconds, so a test that fails before
    // Release() does not leave the script running for good. The .seen file marks that the script
    // got past its wait.
    Script("blocking.sh", "printf '%s\\n' \"$@\" > '" + record_ + ".tmp'\n"
                          "mv '" + record_ + ".tmp' '" + record_ + "'\n"
                          "i=0; while [ ! -e '" + released + "' ] && [ $i -lt 1000 ]; do sleep 0.01; i=$((i+1)); done\n"
                          ": > '" + released + ".seen'\n");
    setenv("EDITOR", box.host("blocking.sh").c_str(), 1);
    // Writes its process id beside field 6 of its stat entry, the session id. It then lists its
    // arguments, drops them up to and including -e and becomes the remaining command.
    Script("bin/term", "printf '%s %s' $$ \"$(cut -d' ' -f6 /proc/$$/stat)\" > '" + box.host("session.txt") + "'\n"
                       "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + box.host("term.txt") + "'\n"
                       "while [ \"$1\" != -e ]; do shift; done\nshift\nexec \"$@\"\n");
    setenv("TERMINAL", "term --hold", 1);
  }
  void TearDown() override {
    // Undo this class's settings before the base tear-down, which puts back the saved EDITOR and
    // TERMINAL; in the other order those would be lost again.
    kernel::SetRendition(kernel::Rendition::kTerminal);
    unsetenv("TERMINAL");
    unsetenv("EDITOR");
    Exec::TearDown();
  }
  // Lets the editor end, and waits until it has.
  bool Release() {
    box.write("released", "");
    for (int i = 0; i < 500 && !box.exists("released.seen"); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return box.exists("released.seen");
  }
  std::string RealFile() {
    char real[PATH_MAX];
    return realpath(box.host("c/Notes/my file.txt").c_str(), real) ? real : "";
  }
};

TEST_F(ExecInTheWindow, ATerminalEditorRunsInTheTerminalEmulatorAndNothingWaits) {
  bool lent = false;
  kernel::SetTerminalHandoff([&] { lent = true; }, [] {});
  ASSERT_EQ(Start("C:\\notes\\MY FILE.TXT"), NO_ERROR);
  ASSERT_TRUE(Recorded()) << "the editor runs";
  // Release() has not been called, so the script cannot have left its wait normally; no .seen file
  // means it is still running.
  EXPECT_FALSE(box.exists("released.seen")) << "and the start came back while it runs";
  EXPECT_EQ(HostContents(record_), RealFile() + "\n");
  // Complete by now, because the terminal script writes it before it turns into the command that
  // makes the record.
  const std::string term = HostContents(box.host("term.txt"));
  // Only the two ends are compared, since the text of the script lies between them.
  EXPECT_TRUE(term.starts_with("--hold\n-e\n/bin/sh\n-c\n")) << term;
  EXPECT_TRUE(term.ends_with("\nsh\n" + box.host("blocking.sh") + "\n" + RealFile() + "\n")) << term;
  EXPECT_FALSE(lent) << "the window keeps its screen";
  const std::string session = HostContents(box.host("session.txt"));
  const size_t blank = session.find(' ');
  ASSERT_NE(blank, std::string::npos) << session;
  // The two numbers are equal only for a session leader, for example "4321 4321".
  EXPECT_EQ(session.substr(0, blank), session.substr(blank + 1)) << "a session of its own: " << session;
  // Besides checking the outcome, this lets the script finish its last write before the sandbox is
  // torn down.
  EXPECT_TRUE(Release());
}

TEST_F(ExecInTheWindow, KestoEditorIsStartedAsItStandsAndNothingWaits) {
  // EDITOR is still set, so this also shows that KESTO_EDITOR comes first; term.txt must be absent
  // because no terminal is put in front of it.
  setenv("KESTO_EDITOR", (box.host("blocking.sh") + " --new-window").c_str(), 1);
  ASSERT_EQ(Start("C:\\Notes\\my file.txt"), NO_ERROR);
  ASSERT_TRUE(Recorded());
  EXPECT_FALSE(box.exists("released.seen"));
  EXPECT_EQ(HostContents(record_), "--new-window\n" + RealFile() + "\n");
  EXPECT_FALSE(box.exists("term.txt"));
  EXPECT_TRUE(Release());
}

TEST_F(ExecInTheWindow, WithoutAnEditorXdgOpenOpensTheFile) {
  unsetenv("EDITOR");
  // This goes to the plain recording editor, which does not block, so no Release() is needed at
  // the end.
  Script("bin/xdg-open", "exec '" + box.host("editor.sh") + "' \"$@\"\n");
  ASSERT_EQ(Start("C:\\Notes\\my file.txt"), NO_ERROR);
  ASSERT_TRUE(Recorded());
  EXPECT_EQ(HostContents(record_), RealFile() + "\n");
  EXPECT_FALSE(box.exists("term.txt"));
}

TEST_F(ExecInTheWindow, ATerminalEmulatorThatCannotStartIsReported) {
  struct Case {
    const char* terminal;  // null: unset, and no x-terminal-emulator on PATH
    USHORT rc;
    const char* failName;
  } cases[] = {
      {"/no/such/terminal -e", ERROR_FILE_NOT_FOUND, "/no/such/terminal"},
      {nullptr, ERROR_FILE_NOT_FOUND, "x-terminal-emulator"},
      {"xterm 'open", ERROR_INVALID_PARAMETER, "xterm 'open"},
  };
  // Leaves out the system directories, so an x-terminal-emulator installed on the machine cannot
  // be found. The sandbox's bin holds only term, which no row names.
  setenv("PATH", box.host("bin").c_str(), 1);
  for (const auto& c : cases) {
    if (c.terminal) {
      setenv("TERMINAL", c.terminal, 1);
    } else {
      unsetenv("TERMINAL");
    }
    EXPECT_EQ(Start("C:\\Notes\\my file.txt"), c.rc) << c.failName;
    EXPECT_STREQ(failName_, c.failName);
  }
  EXPECT_FALSE(box.exists("record.txt"));
}

TEST(Environment, CommandLineStartsWithTheProgramsOwnPath) {
  PCHAR env = nullptr;
  USHORT offset = 0;
  ASSERT_EQ(DosGetEnv(&env, &offset), NO_ERROR);
  char self[PATH_MAX];
  // readlink does not end the text with a zero byte, so one place is kept free for it.
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  ASSERT_GT(n, 0);
  self[n] = '\0';
  EXPECT_STREQ(env + offset, self);
  // The byte before the command line must end whatever precedes it in the block, or the offset
  // would point into the middle of a string.
  EXPECT_EQ(env[offset - 1], '\0');
}

}  // namespace
