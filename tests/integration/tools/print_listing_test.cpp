// Print and View of the search tools: the listing's bytes as the printer device receives them,
// and the editor started on the selected entry.
#include <gtest/gtest.h>

#include <fcntl.h>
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
#include "support/held.h"
#include "integration/tools/filesearch_fixture.h"
#include "integration/tools/listing.h"
#include "platform/kernel/faults.h"
#include "resources/kestodlg.h"
#include "tools/tooltable.h"

namespace {

std::string Entry(int i) { return "C:\\DIR\\FILE" + std::to_string(i) + ".TXT"; }

class PrintTest : public ToolTest {
 protected:
  void SetUp() override {
    ToolTest::SetUp();
    printer = box.host("printer.out");
    setenv("KESTO_PRINTER", printer.c_str(), 1);
    hwnd = OpenTool(IDM_FILESEARCH);
    before = HeldBefore();
  }
  void TearDown() override {
    unsetenv("KESTO_PRINTER");
    ToolTest::TearDown();
  }
  void Fill(const std::vector<std::string>& entries) { FillList(hwnd, entries); }
  // Print pressed; the listing then arrives on the print thread.
  void PrintAndWait(const std::vector<std::string>& entries) {
    Fill(entries);
    Press(hwnd, IDC_PRINT);
    PumpUntil([&] { return ReadAll(printer) == Listing(entries); });
  }
  // Until every print has ended: its thread, descriptors and command gone.
  void PumpUntilPrintsEnded() {
    PumpUntil([&] { return HeldNow() == before; });
  }

  std::string printer;
  HWND hwnd = 0;
  Held before;
};

// Each page's title line as printed: the name at column 0, "File Listing" at 28, "Page:" at
// 65 and the number right-aligned in the three columns from 74.
TEST_F(PrintTest, TitleColumns) {
  std::vector<std::string> entries;
  for (int i = 0; i < 47; ++i) entries.push_back(Entry(i));
  PrintAndWait(entries);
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
    PrintAndWait(list);
    EXPECT_EQ(LONGFROMMR(WinSendDlgItemMsg(hwnd, IDC_LIST, LM_QUERYTOPINDEX, MPVOID, MPVOID)), 0u)
        << "the list is back at its top";
    EXPECT_EQ(pm.backend().pointer(), display::PointerShape::Arrow) << "the wait pointer is gone";
  }
  PumpUntilPrintsEnded();
  EXPECT_TRUE(MessageBoxes().empty());
}

TEST_F(PrintTest, EmptyListOpensNoPrinter) {
  Press(hwnd, IDC_PRINT);
  EXPECT_EQ(HeldNow(), before) << "no print was started";
  struct stat st;
  EXPECT_NE(stat(printer.c_str(), &st), 0);
}

// Control characters in names, and the characters that reorder or hide text, each print as one
// '?' on the name's own line; other characters print as they are.
TEST_F(PrintTest, ControlCharactersInNamesPrintAsQuestionMarks) {
  const struct {
    std::string name, printed;
  } cases[] = {
      {"C:\\A\nC:\\FORGED.TXT", "C:\\A?C:\\FORGED.TXT"},
      {"C:\\\x1b[2JESC", "C:\\?[2JESC"},
      {"C:\\BEL\a\x7f", "C:\\BEL??"},
      {"C:\\NEL\xc2\x85.TXT", "C:\\NEL?.TXT"},                 // U+0085
      {"C:\\CSI\xc2\x9b" "2J", "C:\\CSI?2J"},                   // U+009B
      {"C:\\C1\xc2\x80\xc2\x9f", "C:\\C1??"},                  // U+0080, U+009F
      {"C:\\GPJ.\xe2\x80\xae" "EXE", "C:\\GPJ.?EXE"},           // U+202E, right-to-left override
      {"C:\\\xe2\x80\xaa\xe2\x80\xac", "C:\\??"},               // U+202A, U+202C
      {"C:\\\xe2\x81\xa6\xe2\x81\xa9", "C:\\??"},               // U+2066, U+2069
      {"C:\\ZERO\xe2\x80\x8bWIDTH", "C:\\ZERO?WIDTH"},          // U+200B
      {"C:\\caf\xc3\xa9", "C:\\caf\xc3\xa9"},                   // e acute
      {"C:\\NB\xc2\xa0SP", "C:\\NB\xc2\xa0SP"},                 // U+00A0
      {"C:\\\xe2\x80\x8c\xe2\x80\xa9\xe2\x81\xa5\xe2\x81\xaa",  // U+200C, U+2029, U+2065, U+206A
       "C:\\\xe2\x80\x8c\xe2\x80\xa9\xe2\x81\xa5\xe2\x81\xaa"},
      {"C:\\LONE\x85\x9b", "C:\\LONE\x85\x9b"},                 // code page 850 letters, not UTF-8
  };
  std::vector<std::string> names, printed;
  for (const auto& c : cases) {
    names.push_back(c.name);
    printed.push_back(c.printed);
  }
  Fill(names);
  Press(hwnd, IDC_PRINT);
  PumpUntil([&] { return ReadAll(printer).size() >= Listing(printed).size(); });
  EXPECT_EQ(ReadAll(printer), Listing(printed));
}

// Every failure is said once, in the program's message box, whenever it comes, ending with what
// the printer or command said of it; the dialog goes on working.
TEST_F(PrintTest, FailuresAreReportedOnceWithTheirCause) {
  std::vector<std::string> many;
  for (int i = 0; i < 47; ++i) many.push_back(Entry(i));
  box.mkdir("adir");
  mkfifo(box.host("fifo").c_str(), 0600);
  struct Case {
    const char* what;
    std::string printer;  // KESTO_PRINTER; "" unset with an empty PATH
    int fault;            // errno of every write, through the kernel's seam
    std::string message;  // after "Unable to print the file list: "
  } cases[] = {
      {"no printer", "", 0, "no printer was found"},
      {"a printer file that cannot be opened", box.host("adir"), 0, "the printer cannot be written to: Is a directory"},
      {"a FIFO nobody reads", box.host("fifo"), 0, "the printer reported an input/output error: No such device or address"},
      {"a full disk", "/dev/full", 0, "the disk is full: No space left on device"},
      {"a full disk, injected", printer, ENOSPC, "the disk is full: No space left on device"},
      {"an I/O error", printer, EIO, "the printer reported an input/output error: Input/output error"},
      {"a command that fails", "|cat >/dev/null; exit 3", 0, "the print command failed: exit status 3"},
      {"a command that says why", "|cat >/dev/null; echo 'lp: Error - No default destination.' >&2; echo more >&2; exit 1", 0,
       "the print command failed: lp: Error - No default destination."},
      {"a command that is not there", "|kesto-no-such-command", 0, "the print command failed: sh: 1: kesto-no-such-command: not found"},
      {"a command that stops reading", "|head -c 100 >/dev/null", 0, "the print command failed: it stopped reading before the end of the listing"},
      {"a command that reads nothing", "|true", 0, "the print command failed: it stopped reading before the end of the listing"},
      {"a command whose pipe fails", "|cat >/dev/null", EIO, "the printer reported an input/output error: Input/output error"},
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
    setenv("PATH", path.c_str(), 1);
    PumpUntil([&] { return !MessageBoxes().empty(); });
    PumpUntilPrintsEnded();
    kernel::ClearFaults();
    Pump();
    ASSERT_EQ(MessageBoxes().size(), 1u) << c.what;
    // The text, and right after it the box's button: the message ends with the cause.
    EXPECT_NE(Words(MessageBoxes()[0]).find("Unable to print the file list: " + c.message + " < OK >"), std::string::npos)
        << c.what << "\n" << MessageBoxes()[0];
    EXPECT_EQ(pm.backend().pointer(), display::PointerShape::Arrow) << c.what;
  }
  // Still working: the next Print goes through.
  ClearMessageBoxes();
  setenv("KESTO_PRINTER", printer.c_str(), 1);
  remove(printer.c_str());
  PrintAndWait({Entry(1)});
  PumpUntilPrintsEnded();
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
  PumpUntilPrintsEnded();
  EXPECT_TRUE(MessageBoxes().empty());
}

// A failure that comes long after Print is still told, while the dialog is there.
TEST_F(PrintTest, ALateFailureIsReported) {
  setenv("KESTO_PRINTER", "|cat >/dev/null; sleep 2; echo 'printer on fire' >&2; exit 1", 1);
  Fill({Entry(1)});
  const auto start = std::chrono::steady_clock::now();
  Press(hwnd, IDC_PRINT);
  // Print waiting for the command would take its two seconds.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1900));
  PumpUntil([&] { return !MessageBoxes().empty(); });
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2000));
  EXPECT_NE(Words(MessageBoxes()[0]).find("Unable to print the file list: the print command failed: printer on fire"),
            std::string::npos)
      << MessageBoxes()[0];
  PumpUntilPrintsEnded();
}

// Printers that take nothing: Print returns at once, the dialog closes as asked, and what the
// prints held is given back when it does.
TEST_F(PrintTest, PrintsThatCannotFinishEndWithTheDialog) {
  std::vector<std::string> many;
  for (int i = 0; i < 2000; ++i) many.push_back("C:\\" + std::string(70, 'P') + std::to_string(1000 + i));
  const std::string fifo = box.host("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);  // holds it open, never reads
  ASSERT_GE(reader, 0);
  before = HeldBefore();
  Fill(many);
  for (const std::string& setting : {fifo, std::string("|sleep 60"), std::string("|sleep 60"), std::string("|sleep 60")}) {
    setenv("KESTO_PRINTER", setting.c_str(), 1);
    const auto start = std::chrono::steady_clock::now();
    Press(hwnd, IDC_PRINT);
    // Waiting for any of these printers would take a minute or for ever.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20)) << setting;
  }
  PumpUntil([&] { return HeldNow().children == before.children + 3; });
  EXPECT_EQ(HeldNow().threads, before.threads + 4);
  Press(hwnd, IDC_EXIT);
  EXPECT_EQ(hwndFileSearch, 0u);
  const auto closed = std::chrono::steady_clock::now();
  PumpUntilPrintsEnded();
  EXPECT_LT(std::chrono::steady_clock::now() - closed, std::chrono::milliseconds(3000));
  EXPECT_TRUE(MessageBoxes().empty()) << "an ended print is no failure to tell";
  close(reader);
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
