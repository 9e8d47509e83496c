// The program itself started as a desktop launcher starts it: its window opens on the display,
// and the window manager's close ends it as Alt+F4 in the main window does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/sandbox.h"
#include "window/synthetic.h"
#include "window/xvfb.h"

namespace {

using testing_x11::ReadLog;
using testing_x11::WaitForWindow;
using testing_x11::Xvfb;

TEST(ProgramWindow, OpensFromTheDesktopAndClosesByTheWindowManager) {
  std::string why;
  auto server = Xvfb::Start(&why);
  if (!server && !testing_x11::XvfbInstalled()) GTEST_SKIP() << why;
  ASSERT_TRUE(server) << why;
  for (const std::vector<std::string>& argv :
       {std::vector<std::string>{KESTO_PROGRAM}, {KESTO_PROGRAM, "--window"}}) {
    SCOPED_TRACE(argv.size() == 1 ? "no options" : "--window");
    Sandbox box;
    const std::string log = box.host("output");
    const pid_t pid = testing_x11::Launch(*server, argv, log);
    ASSERT_GT(pid, 0);
    const Window window = WaitForWindow(server->display(), "Kesto - v1.3");
    ASSERT_NE(window, 0u) << ReadLog(log);
    ASSERT_TRUE(testing_x11::WaitViewable(server->display(), window));
    testing_x11::CloseByWindowManager(server->display(), window);
    EXPECT_EQ(testing_x11::WaitExit(pid), 0) << ReadLog(log);
    EXPECT_EQ(ReadLog(log), "");
  }
}

}  // namespace
