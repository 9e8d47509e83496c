// Print and View of the search tools: the listing's bytes as the printer device receives them,
// and the editor started on the selected entry.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "dialogs/globals.h"
#include "integration/tools/filesearch_fixture.h"
#include "integration/tools/listing.h"
#include "platform/kernel/faults.h"
#include "resources/kestodlg.h"
#include "tools/tooltable.h"

namespace {

// A message box's words as one line: borders, shading and line breaks gone.
std::string Words(const std::string& screen) {
  std::string out;
  std::istringstream words(screen);
  for (std::string word; words >> word;) {
    if (word.find("\xe2\x94") != std::string::npos || word.find("\xe2\x96") != std::string::npos) continue;
    out += (out.empty() ? "" : " ") + word;
  }
  return out;
}

std::string Entry(int i) { return "C:\\DIR\\FILE" + std::to_string(i) + ".TXT"; }

class PrintTest : public ToolTest {
 protected:
  void SetUp() override {
    ToolTest::SetUp();
    printer = box.host("printer.out");
    setenv("KESTO_PRINTER", printer.c_str(), 1);
    hwnd = OpenTool(IDM_FILESEARCH);
  }
  void TearDown() override {
    unsetenv("KESTO_PRINTER");
    ToolTest::TearDown();
  }
  void Fill(const std::vector<std::string>& entries) { FillList(hwnd, entries); }

  std::string printer;
  HWND hwnd = 0;
};

// Each page's title line as printed: the name at column 0, "File Listing" at 28, "Page:" at
// 65 and the number right-aligned in the three columns from 74.
TEST_F(PrintTest, TitleColumns) {
  std::vector<std::string> entries;
  for (int i = 0; i < 47; ++i) entries.push_back(Entry(i));
  Fill(entries);
  Press(hwnd, IDC_PRINT);
  std::vector<std::string> titles;
  std::istringstream printed(ReadAll(printer));
  for (std::string line; std::getline(printed, line);) {
    if (line.find("File Listing") != std::string::npos) titles.push_back(line);
  }
  ASSERT_EQ(titles.size(), 2u) << ReadAll(printer);
  for (size_t page = 0; page < titles.size(); ++page) {
    const std::string& title = titles[page];
    ASSERT_EQ(title.size(), 78u) << title;
    EXPECT_EQ(title.find("KESTO"), 0u) << title;
    EXPECT_EQ(title.find("File Listing"), 28u) << title;
    EXPECT_EQ(title.find("Page:"), 65u) << title;
    EXPECT_EQ(title.substr(74), "  " + std::to_string(page + 1) + "\r") << title;
  }
}

TEST_F(PrintTest, ListingBytes) {
  std::vector<std::string> many;
  for (int i = 0; i < 47; ++i) many.push_back(Entry(i));
  const std::string longest = "C:\\" + std::string(73, 'L') + ".TXT";
  ASSERT_EQ(longest.size(), 80u);
  const std::vector<std::vector<std::string>> lists = {
      {Entry(0)},
      std::vector<std::string>(many.begin(), many.begin() + 46),
      many,
      {longest},
  };
  for (const auto& list : lists) {
    remove(printer.c_str());
    Fill(list);
    Press(hwnd, IDC_PRINT);
    EXPECT_EQ(ReadAll(printer), Listing(list)) << list.size() << " entries";
    EXPECT_EQ(LONGFROMMR(WinSendDlgItemMsg(hwnd, IDC_LIST, LM_QUERYTOPINDEX, MPVOID, MPVOID)), 0u)
        << "the list is back at its top";
    EXPECT_EQ(pm.backend().pointer(), display::PointerShape::Arrow) << "the wait pointer is gone";
  }
}

TEST_F(PrintTest, EmptyListOpensNoPrinter) {
  Press(hwnd, IDC_PRINT);
  struct stat st;
  EXPECT_NE(stat(printer.c_str(), &st), 0);
}

// Names with control bytes: each prints on its own line, the bytes shown as '?'.
TEST_F(PrintTest, ControlBytesInNamesPrintAsQuestionMarks) {
  Fill({"C:\\A\nC:\\FORGED.TXT", "C:\\\x1b[2JESC", "C:\\BEL\a\x7f", "C:\\caf\xc3\xa9"});
  Press(hwnd, IDC_PRINT);
  EXPECT_EQ(ReadAll(printer), Listing({"C:\\A?C:\\FORGED.TXT", "C:\\?[2JESC", "C:\\BEL??", "C:\\caf\xc3\xa9"}));
}

// Every failure is said once, in the program's message box, and the dialog goes on working.
TEST_F(PrintTest, FailuresAreReportedOnce) {
  std::vector<std::string> many;
  for (int i = 0; i < 47; ++i) many.push_back(Entry(i));
  box.mkdir("adir");
  mkfifo(box.host("fifo").c_str(), 0600);
  struct Case {
    const char* what;
    std::string printer;  // KESTO_PRINTER; "" unset with an empty PATH
    int fault;            // errno of every write, through the kernel's seam
    const char* reason;
  } cases[] = {
      {"no printer", "", 0, "no printer was found"},
      {"a printer file that cannot be opened", box.host("adir"), 0, "the printer cannot be written to"},
      {"a FIFO nobody reads", box.host("fifo"), 0, "the printer reported an input/output error"},
      {"a full disk", "/dev/full", 0, "the disk is full"},
      {"a full disk, injected", printer, ENOSPC, "the disk is full"},
      {"an I/O error", printer, EIO, "the printer reported an input/output error"},
      {"a command that fails", "|cat >/dev/null; exit 3", 0, "the print command failed"},
      {"a command that is not there", "|kesto-no-such-command", 0, "the print command failed"},
      {"a command whose pipe fails", "|cat >/dev/null", EIO, "the printer reported an input/output error"},
  };
  const std::string path = getenv("PATH") ? getenv("PATH") : "";
  for (const Case& c : cases) {
    ClearMessageBoxes();
    if (c.printer.empty()) {
      unsetenv("KESTO_PRINTER");
      setenv("PATH", box.host("nothing").c_str(), 1);
    } else {
      setenv("KESTO_PRINTER", c.printer.c_str(), 1);
    }
    if (c.fault) kernel::InjectFault({kernel::FaultSite::kPrint, 1, c.fault, 1 << 20});
    Fill(many);
    Press(hwnd, IDC_PRINT);
    kernel::ClearFaults();
    setenv("PATH", path.c_str(), 1);
    Pump();
    ASSERT_EQ(MessageBoxes().size(), 1u) << c.what;
    EXPECT_NE(Words(MessageBoxes()[0]).find("Unable to print the file list: " + std::string(c.reason)), std::string::npos)
        << c.what << "\n" << MessageBoxes()[0];
    EXPECT_EQ(pm.backend().pointer(), display::PointerShape::Arrow) << c.what;
  }
  // Still working: the next Print goes through.
  ClearMessageBoxes();
  setenv("KESTO_PRINTER", printer.c_str(), 1);
  remove(printer.c_str());
  Fill({Entry(1)});
  Press(hwnd, IDC_PRINT);
  EXPECT_EQ(ReadAll(printer), Listing({Entry(1)}));
  EXPECT_TRUE(MessageBoxes().empty());
  EXPECT_EQ(hwndFileSearch, hwnd);
}

// A command that does not read for a while holds up nothing: the listing, larger than a pipe
// holds, is handed over and arrives whole.
TEST_F(PrintTest, ASlowCommandDoesNotHoldTheDialog) {
  std::vector<std::string> many;
  for (int i = 0; i < 1200; ++i) many.push_back("C:\\" + std::string(70, 'N') + std::to_string(1000 + i));
  const std::string out = box.host("slow.out");
  setenv("KESTO_PRINTER", ("|sleep 3; cat > '" + out + ".part' && mv '" + out + ".part' '" + out + "'").c_str(), 1);
  Fill(many);
  auto start = std::chrono::steady_clock::now();
  Press(hwnd, IDC_PRINT);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2500));
  PumpUntil([&] { return access(out.c_str(), F_OK) == 0; });
  EXPECT_EQ(ReadAll(out), Listing(many));
  EXPECT_TRUE(MessageBoxes().empty());
}

class ViewTest : public ToolTest {
 protected:
  void SetUp() override {
    ToolTest::SetUp();
    record = box.host("editor.args");
    box.write("editor.sh", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" + record + "'; done\n");
    chmod(box.host("editor.sh").c_str(), 0755);
    setenv("KESTO_EDITOR", box.host("editor.sh").c_str(), 1);
    // The editor then runs in this terminal and the call returns when it has ended.
    for (const char* name : {"TMUX", "DISPLAY", "WAYLAND_DISPLAY"}) unsetenv(name);
    box.write("c/dir/my file.txt", "text");
    box.write("c/dir/other.txt", "text");
    hwnd = OpenTool(IDM_TEXTSEARCH);
    for (const char* e : {"C:\\dir\\other.txt", "C:\\dir\\my file.txt"})
      WinSendDlgItemMsg(hwnd, IDC_LIST, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(e));
  }
  void TearDown() override {
    unsetenv("KESTO_EDITOR");
    ToolTest::TearDown();
  }

  std::string record;
  HWND hwnd = 0;
};

TEST_F(ViewTest, EditorGetsTheSelectedFileAsOneArgument) {
  WinSendDlgItemMsg(hwnd, IDC_LIST, LM_SELECTITEM, MPFROMSHORT(1), MPFROMSHORT(TRUE));
  Press(hwnd, IDC_VIEW);
  EXPECT_EQ(ReadAll(record), box.host("c/dir/my file.txt") + "\n");
}

TEST_F(ViewTest, NothingWithoutASelection) {
  Press(hwnd, IDC_VIEW);
  struct stat st;
  EXPECT_NE(stat(record.c_str(), &st), 0);
}

}  // namespace
