#include "integration/tools/filedelete_fixture.h"

#include <chrono>

#include "dialogs/globals.h"
#include "resources/kestodlg.h"
#include "tools/fileattr.h"

namespace {

const char* const kWarningTitle = "KESTO Warning Message";

int RowWith(const std::vector<std::string>& screen, const std::string& text) {
  for (size_t i = 0; i < screen.size(); ++i) {
    if (screen[i].find(text) != std::string::npos) return (int)i;
  }
  return -1;
}

// One code point a cell; the screen lines are UTF-8.
std::u32string Cells(const std::string& line) {
  std::u32string cells;
  for (size_t i = 0; i < line.size();) {
    unsigned char byte = (unsigned char)line[i];
    int extra = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : 0;
    char32_t ch = extra ? byte & (0x3F >> extra) : byte;
    for (int k = 1; k <= extra && i + k < line.size(); ++k) ch = (ch << 6) | (line[i + k] & 0x3F);
    cells.push_back(ch);
    i += extra + 1;
  }
  return cells;
}

// The text of a row between the borders of the box whose top row is top, trimmed.
std::string BoxText(const std::vector<std::string>& screen, int top, int row) {
  std::u32string title = Cells(screen[top]);
  size_t left = title.find(U'┌');
  size_t right = title.find(U'┐', left);
  std::u32string cells = Cells(screen[row]);
  std::string text;
  for (size_t x = left + 1; x < right && x < cells.size(); ++x) text += (char)cells[x];
  size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

void DestructiveToolTest::SetUp() {
  ToolTest::SetUp();
  // Program-wide, as at every start of the program.
  hiddenAction = readOnlyAction = systemAction = archiveAction = ATTR_IGNORE;
  // Dialogs centre over the main window, which starts as an icon: on screen they need it whole.
  WinSetWindowPos(hwndFrame, 0, 0, 0, 0, 0, SWP_MAXIMIZE);
  Pump();
  answering = true;
  answerer = std::thread([this] { WatchDialogs(); });
}

void DestructiveToolTest::TearDown() {
  answering = false;
  answerer.join();
  ToolTest::TearDown();
}

void DestructiveToolTest::Scan(HWND hwnd, const std::string& drivePath, const std::string& fileSpec) {
  SetText(hwnd, IDC_DRIVEPATH, drivePath);
  if (!fileSpec.empty()) SetText(hwnd, IDC_FILESPEC, fileSpec);
  RunScan(hwnd);
}

void DestructiveToolTest::Select(HWND hwnd, const std::vector<int>& indexes) {
  for (int index : indexes) {
    WinSendDlgItemMsg(hwnd, IDC_LIST, LM_SELECTITEM, MPFROMSHORT(index), MPFROMSHORT(TRUE));
  }
}

USHORT DestructiveToolTest::Mode(const std::string& name) {
  USHORT attr = 0xFFFF;
  EXPECT_EQ(DosQFileMode(name.c_str(), &attr, 0), NO_ERROR) << name;
  return attr;
}

bool DestructiveToolTest::PressAnswering(HWND hwnd, USHORT idButton, Answer answer) {
  display::HeadlessBackend& screen = pm.backend();
  size_t typed = 0;
  auto type = [&](display::Key key) {
    screen.injectKey({key});
    ++typed;
  };
  switch (answer) {
    case Answer::Ok:
      // The focus starts on Cancel.
      type(display::Key::Left);
      type(display::Key::Enter);
      break;
    case Answer::Cancel:
      type(display::Key::Enter);
      break;
    case Answer::Escape:
      type(display::Key::Esc);
      break;
  }
  // The modal loop reads one key at a time, so the confirmation's loop takes exactly these.
  Press(hwnd, idButton);
  size_t left = 0;
  display::InputEvent event;
  while (screen.readEvent(event)) ++left;
  return left == 0;
}

std::vector<std::string> DestructiveToolTest::Warnings() {
  std::lock_guard lock(answersMutex);
  return warnings;
}

void DestructiveToolTest::ClearWarnings() {
  std::lock_guard lock(answersMutex);
  warnings.clear();
  warningKinds.clear();
}

std::vector<std::string> DestructiveToolTest::WarningKinds() {
  std::lock_guard lock(answersMutex);
  return warningKinds;
}

// Each warning is answered once, with one key: the next one shows another name or another
// count behind it, so the same screen again is the same warning, not yet gone.
void DestructiveToolTest::WatchDialogs() {
  display::HeadlessBackend& screen = pm.backend();
  std::vector<std::string> answered;
  while (answering) {
    std::vector<std::string> lines = screen.screenLines();
    int title = RowWith(lines, kWarningTitle);
    if (title < 0 || lines == answered) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      continue;
    }
    {
      std::lock_guard lock(answersMutex);
      warningKinds.push_back(BoxText(lines, title, title + 1));
      warnings.push_back(BoxText(lines, title, title + 2));
    }
    screen.injectKey({display::Key::Enter});
    answered = lines;
  }
}
