#include "platform/kernel/editor.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <thread>

#include "kernel_helpers.h"
#include "platform/kernel/handoff.h"
#include "support/sandbox.h"

namespace {

using Env = std::map<std::string, std::string>;
using kernel::LaunchMode;

kernel::EditorLaunch Plan(const Env& env, const std::string& file = "/x/my file.txt") {
  return kernel::PlanEditor(file, [&env](const char* name) -> const char* {
    auto it = env.find(name);
    return it == env.end() ? nullptr : it->second.c_str();
  });
}

TEST(EditorPlan, Table) {
  using V = std::vector<std::string>;
  struct Case {
    Env env;
    LaunchMode mode;
    V argv;
  } cases[] = {
      {{}, LaunchMode::kTerminal, {"vi", "/x/my file.txt"}},
      {{{"EDITOR", "nano"}}, LaunchMode::kTerminal, {"nano", "/x/my file.txt"}},
      {{{"EDITOR", "nano"}, {"VISUAL", "emacs -nw"}}, LaunchMode::kTerminal,
       {"emacs", "-nw", "/x/my file.txt"}},
      {{{"TMUX", "/tmp/tmux-0/default,1,0"}, {"EDITOR", "vim"}}, LaunchMode::kTmuxWindow,
       {"tmux", "new-window", "--", "vim", "/x/my file.txt"}},
      {{{"DISPLAY", ":0"}}, LaunchMode::kGraphical, {"xdg-open", "/x/my file.txt"}},
      {{{"WAYLAND_DISPLAY", "wayland-0"}, {"EDITOR", "vim"}}, LaunchMode::kGraphical,
       {"xdg-open", "/x/my file.txt"}},
      {{{"TMUX", "t"}, {"DISPLAY", ":0"}}, LaunchMode::kTmuxWindow,
       {"tmux", "new-window", "--", "vi", "/x/my file.txt"}},
      {{{"KESTO_EDITOR", "/rec"}, {"DISPLAY", ":0"}}, LaunchMode::kGraphical, {"/rec", "/x/my file.txt"}},
      {{{"KESTO_EDITOR", "/rec"}, {"VISUAL", "vim"}}, LaunchMode::kTerminal, {"/rec", "/x/my file.txt"}},
      {{{"EDITOR", ""}, {"VISUAL", ""}}, LaunchMode::kTerminal, {"vi", "/x/my file.txt"}},
  };
  for (const auto& c : cases) {
    auto plan = Plan(c.env);
    EXPECT_EQ(plan.mode, c.mode);
    EXPECT_EQ(plan.argv, c.argv);
  }
  // A file name that looks like shell syntax stays one plain argument.
  EXPECT_EQ(Plan({}, "/x/$(rm -rf ~); `x`").argv.back(), "/x/$(rm -rf ~); `x`");
}

class Exec : public SandboxTest {
 protected:
  void SetUp() override {
    for (const char* v : {"TMUX", "DISPLAY", "WAYLAND_DISPLAY"}) {
      if (const char* old = getenv(v)) saved_[v] = old;
      unsetenv(v);
    }
    record_ = box.host("record.txt");
    std::string script = box.host("editor.sh");
    box.write("editor.sh", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + record_ + ".tmp'\n"
                           "mv '" + record_ + ".tmp' '" + record_ + "'\n");
    chmod(script.c_str(), 0755);
    setenv("KESTO_EDITOR", script.c_str(), 1);
    box.write("c/Notes/my file.txt", "text");
  }
  void TearDown() override {
    unsetenv("KESTO_EDITOR");
    for (const auto& [k, v] : saved_) setenv(k.c_str(), v.c_str(), 1);
    kernel::SetTerminalHandoff(nullptr, nullptr);
  }
  USHORT Start(const char* file) {
    std::string args = std::string("E") + '\0' + file + '\0' + '\0';
    CHAR fail[81];
    RESULTCODES results;
    return DosExecPgm(fail, sizeof fail, EXEC_ASYNC, args.c_str(), nullptr, &results, "E.EXE");
  }
  std::string record_;
  std::map<std::string, std::string> saved_;
};

TEST_F(Exec, InTheTerminalTheScreenIsLentForTheEditor) {
  std::vector<std::string> calls;
  kernel::SetTerminalHandoff([&] { calls.push_back("suspend"); },
                             [&] { calls.push_back(box.exists("record.txt") ? "resume after" : "resume early"); });
  ASSERT_EQ(Start("C:\\notes\\MY FILE.TXT"), NO_ERROR);
  EXPECT_EQ(calls, (std::vector<std::string>{"suspend", "resume after"}));
  char real[PATH_MAX];
  ASSERT_TRUE(realpath(box.host("c/Notes/my file.txt").c_str(), real));
  EXPECT_EQ(HostContents(record_), std::string(real) + "\n");
}

TEST_F(Exec, InAGraphicalSessionNothingWaits) {
  setenv("DISPLAY", ":99", 1);
  bool lent = false;
  kernel::SetTerminalHandoff([&] { lent = true; }, [] {});
  ASSERT_EQ(Start("C:\\Notes\\my file.txt"), NO_ERROR);
  for (int i = 0; i < 500 && !box.exists("record.txt"); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(box.exists("record.txt"));
  EXPECT_FALSE(lent);
}

TEST_F(Exec, OnlyTheEditorOnAnExistingFileOfTheDrive) {
  box.write("outside.txt", "x");
  ASSERT_EQ(symlink(box.host("outside.txt").c_str(), box.host("c/link.txt").c_str()), 0);
  EXPECT_NE(Start("C:\\none.txt"), NO_ERROR);
  EXPECT_NE(Start("C:\\Notes"), NO_ERROR);
  EXPECT_NE(Start("C:\\link.txt"), NO_ERROR);
  std::string args = std::string("X") + '\0' + "C:\\Notes\\my file.txt" + '\0' + '\0';
  RESULTCODES results;
  EXPECT_NE(DosExecPgm(nullptr, 0, EXEC_ASYNC, args.c_str(), nullptr, &results, "X.EXE"), NO_ERROR);
  EXPECT_FALSE(box.exists("record.txt"));
}

TEST(Environment, CommandLineStartsWithTheProgramsOwnPath) {
  PCHAR env = nullptr;
  USHORT offset = 0;
  ASSERT_EQ(DosGetEnv(&env, &offset), NO_ERROR);
  char self[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  ASSERT_GT(n, 0);
  self[n] = '\0';
  EXPECT_STREQ(env + offset, self);
  EXPECT_EQ(env[offset - 1], '\0');
}

}  // namespace
