// Print and View of the search tools: the listing's bytes as the printer device receives them,
// and the editor started on the selected entry.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "integration/tools/filesearch_fixture.h"
#include "resources/kestodlg.h"
#include "scan/globals.h"

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

std::string Entry(int i) { return "C:\\DIR\\FILE" + std::to_string(i) + ".TXT"; }

// The listing written out by hand: 46 entries a page, each page closed by the rule and a form feed.
std::string Listing(const std::vector<std::string>& entries) {
  const std::string title = "KESTO                       File Listing                         Page:    ";
  const std::string rule = std::string(80, '_') + "\r\n";
  std::string out;
  for (size_t first = 0, page = 1; first < entries.size(); first += 46, ++page) {
    char number[8];
    snprintf(number, sizeof number, "%3zu", page);
    out += title + number + "\r\n" + "\r\n" + "File Names\r\n" + rule + "\r\n";
    for (size_t i = first; i < entries.size() && i < first + 46; ++i) out += entries[i] + "\r\n";
    out += rule + "\f\r\n";
  }
  return out;
}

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
  void Fill(const std::vector<std::string>& entries) {
    WinSendDlgItemMsg(hwnd, IDC_LIST, LM_DELETEALL, MPVOID, MPVOID);
    for (const std::string& e : entries)
      WinSendDlgItemMsg(hwnd, IDC_LIST, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(e.c_str()));
  }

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

TEST_F(PrintTest, NoPrinterIsSilent) {
  unsetenv("KESTO_PRINTER");
  const char* path = getenv("PATH");
  std::string saved = path ? path : "";
  setenv("PATH", box.host("nothing").c_str(), 1);
  Fill({Entry(1)});
  Press(hwnd, IDC_PRINT);
  Pump();
  setenv("PATH", saved.c_str(), 1);
  EXPECT_EQ(MessageBoxes().size(), 0u);
  EXPECT_EQ(hwndFileSearch, hwnd);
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
