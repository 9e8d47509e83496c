// Print through lp and a real cupsd: the job's bytes, as a capture backend of the test's own
// receives them, are the listing, and the job has its title. Without a scheduler Print says so.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "dialogs/globals.h"
#include "integration/tools/filesearch_fixture.h"
#include "integration/tools/listing.h"
#include "interop/servers.h"
#include "support/held.h"
#include "resources/kestodlg.h"
#include "tools/tooltable.h"

namespace {

// The print path as a user has it: KESTO_PRINTER unset, lp on PATH, the scheduler named by
// CUPS_SERVER.
class LpTest : public ToolTest {
 protected:
  void SetUp() override {
    ToolTest::SetUp();
    if (!interop::Installed("lp")) GTEST_SKIP() << "lp is not installed (scripts/setup --tests installs it)";
    unsetenv("KESTO_PRINTER");
    hwnd = OpenTool(IDM_FILESEARCH);
  }
  void TearDown() override {
    unsetenv("CUPS_SERVER");
    unsetenv("LPDEST");
    ToolTest::TearDown();
  }
  void PumpUntilPrintsEnded() {
    PumpUntil([&] { return HeldNow() == before; });
  }
  // Print fails as lp fails on its own here: the message ends with lp's first line.
  void ExpectLpFailureReported() {
    before = HeldBefore();
    const interop::Result lp = interop::Run({"sh", "-c", "echo x | lp -t 'Kesto File Listing' 2>&1 >/dev/null"});
    ASSERT_NE(lp.status, 0) << lp.output;
    const std::string said = lp.output.substr(0, lp.output.find('\n'));
    ASSERT_FALSE(said.empty());
    FillList(hwnd, {"C:\\A.TXT"});
    Press(hwnd, IDC_PRINT);
    PumpUntil([&] { return !MessageBoxes().empty(); });
    PumpUntilPrintsEnded();
    ASSERT_EQ(MessageBoxes().size(), 1u);
    EXPECT_NE(Words(MessageBoxes()[0]).find("Unable to print the file list: the print command failed: " + said + " < OK >"),
              std::string::npos)
        << said << "\n" << MessageBoxes()[0];
    EXPECT_EQ(hwndFileSearch, hwnd);
  }

  HWND hwnd = 0;
  Held before;
};

class Cups : public LpTest {
 protected:
  void SetUp() override {
    LpTest::SetUp();
    if (IsSkipped()) return;
    if (!interop::Installed("cupsd") || !interop::Installed("lpadmin")) {
      GTEST_SKIP() << "cupsd and lpadmin are not installed (scripts/setup --tests installs them)";
    }
    port = interop::FreePort();
    const std::string dir = box.host("cups");
    for (const char* sub : {"", "/root", "/bin", "/bin/backend", "/cache", "/state", "/spool", "/spool/tmp", "/log", "/out"}) {
      box.mkdir(std::string("cups") + sub);
    }
    for (const char* sub : {"filter", "daemon", "cgi-bin"}) {
      ASSERT_EQ(symlink((std::string("/usr/lib/cups/") + sub).c_str(), (dir + "/bin/" + sub).c_str()), 0);
    }
    // The backend keeps each job's title and bytes; run as root because only its owner may run it.
    const std::string backend = dir + "/bin/backend/capture";
    std::ofstream(backend) << "#!/bin/sh\n"
                              "[ $# -eq 0 ] && { echo 'direct capture \"Capture\" \"Capture\"'; exit 0; }\n"
                              "out=${DEVICE_URI#capture:}\n"
                              "printf '%s' \"$3\" > \"$out/job$1.title\"\n"
                              "if [ $# -ge 6 ]; then cat \"$6\"; else cat; fi > \"$out/job$1.part\" &&\n"
                              "  mv \"$out/job$1.part\" \"$out/job$1.data\"\n";
    chmod(backend.c_str(), 0700);
    std::ofstream(dir + "/root/cupsd.conf") << "Listen 127.0.0.1:" << port << "\n"
                                               "Browsing No\nWebInterface No\nLogLevel warn\n"
                                               "<Location />\n  Order allow,deny\n  Allow 127.0.0.1\n</Location>\n"
                                               "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n";
    std::ofstream(dir + "/root/cups-files.conf") << "ServerRoot " << dir << "/root\n"
                                                    "ServerBin " << dir << "/bin\n"
                                                    "CacheDir " << dir << "/cache\n"
                                                    "StateDir " << dir << "/state\n"
                                                    "RequestRoot " << dir << "/spool\n"
                                                    "TempDir " << dir << "/spool/tmp\n"
                                                    "AccessLog " << dir << "/log/access_log\n"
                                                    "ErrorLog " << dir << "/log/error_log\n"
                                                    "PageLog " << dir << "/log/page_log\n"
                                                    "Printcap " << dir << "/state/printcap\n"
                                                    "SystemGroup root\n";
    std::string why;
    if (!server.Start({"cupsd", "-f", "-c", dir + "/root/cupsd.conf", "-s", dir + "/root/cups-files.conf"},
                      dir + "/log/cupsd.out", port, &why)) {
      GTEST_SKIP() << "cupsd could not be started here: " << why << interop::Tail(dir + "/log/error_log");
    }
    const std::string server = "127.0.0.1:" + std::to_string(port);
    setenv("CUPS_SERVER", server.c_str(), 1);
    interop::Result added = interop::Run({"lpadmin", "-p", "capture", "-E", "-v", "capture:" + dir + "/out", "-m", "raw"});
    ASSERT_EQ(added.status, 0) << added.output;
    setenv("LPDEST", "capture", 1);
    out = dir + "/out";
  }

  int port = 0;
  std::string out;
  interop::Server server;
};

TEST_F(Cups, PrintGoesThroughLpAsTheListing) {
  before = HeldBefore();
  std::vector<std::string> many;
  for (int i = 0; i < 47; ++i) many.push_back("C:\\DIR\\FILE" + std::to_string(i) + ".TXT");
  const std::vector<std::vector<std::string>> lists = {
      {many[0]}, std::vector<std::string>(many.begin(), many.begin() + 46), many};
  int job = 0;
  for (const auto& list : lists) {
    FillList(hwnd, list);
    Press(hwnd, IDC_PRINT);
    const std::string data = out + "/job" + std::to_string(++job) + ".data";
    PumpUntil([&] { return access(data.c_str(), F_OK) == 0; });
    EXPECT_EQ(ReadAll(data), Listing(list)) << list.size() << " entries";
    EXPECT_EQ(ReadAll(out + "/job" + std::to_string(job) + ".title"), "Kesto File Listing");
  }
  PumpUntilPrintsEnded();
  EXPECT_TRUE(MessageBoxes().empty());
}

// lp fails: one message, ending with what lp said on its standard error, and the dialog goes
// on. The scheduler has no such queue, was stopped, or never listened.
TEST_F(Cups, NoSuchQueueIsReportedInLpsWords) {
  setenv("LPDEST", "kesto-no-such-queue", 1);
  ExpectLpFailureReported();
}

TEST_F(Cups, AStoppedSchedulerIsReportedInLpsWords) {
  server.Stop();
  ExpectLpFailureReported();
}

TEST_F(LpTest, NoSchedulerIsReportedInLpsWords) {
  const std::string nowhere = "127.0.0.1:" + std::to_string(interop::FreePort());
  setenv("CUPS_SERVER", nowhere.c_str(), 1);
  ExpectLpFailureReported();
}

// A scheduler that accepts the connection and then answers nothing: Print returns at once, the
// dialog closes when asked, and lp is ended with it.
TEST_F(Cups, AHungSchedulerHoldsNothing) {
  before = HeldBefore();
  server.Stall(true);
  FillList(hwnd, {"C:\\A.TXT"});
  auto start = std::chrono::steady_clock::now();
  Press(hwnd, IDC_PRINT);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000));
  PumpUntil([&] { return HeldNow().children == before.children + 1; });
  Press(hwnd, IDC_EXIT);
  EXPECT_EQ(hwndFileSearch, 0u);
  start = std::chrono::steady_clock::now();
  PumpUntilPrintsEnded();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(3000));
  server.Stall(false);
  EXPECT_TRUE(MessageBoxes().empty());
}

}  // namespace
