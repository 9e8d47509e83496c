// The terminal backend on a pseudo-terminal: what it writes, what it reads, and that it gives
// the terminal back.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include "platform/display/terminal/terminal.h"
#include "platform/doscalls.h"
#include "support/sandbox.h"

namespace display {
namespace {

using namespace std::chrono_literals;

// The child writes this as it takes the terminal over, so OnTerminal waits for it before typing,
// and the tests look for it to find where the backend last had the terminal.
constexpr std::string_view kMouseOn = "\x1b[?1006h";
constexpr std::string_view kMouseOff = "\x1b[?1000l";
constexpr std::string_view kMark = "<mark>";

struct PtyRun {
  std::string output;  // everything written to the terminal
  // Stays -1 if no child could be started. That value reads neither as an exit nor as a death by
  // signal, so the checks on it fail.
  int status = -1;     // as waitpid gives it
  termios after{};     // the terminal's modes once the child has ended
};

// Runs child on a new 80 x 25 pseudo-terminal, its controlling terminal, with TERM term; input
// is typed once the backend has taken the terminal over. child's result is the exit status.
PtyRun OnTerminal(const char* term, const std::function<int()>& child, std::string input = "") {
  // The size is given to the terminal as it is created, so the child finds it there from the
  // start.
  winsize size{};
  size.ws_col = 80;
  size.ws_row = 25;
  int master = -1;
  const pid_t pid = forkpty(&master, nullptr, nullptr, &size);
  if (pid == 0) {
    // Set in the child only, after the fork, so the test process keeps its own environment. The
    // variables removed next would tell of the terminal the tests are run from. The child function
    // runs after this and can set its own values.
    setenv("TERM", term, 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    for (const char* name : {"TMUX", "STY", "XTERM_VERSION", "KITTY_WINDOW_ID"}) unsetenv(name);
    // _exit leaves out the exit handlers and the flushing of stdio buffers copied from the parent,
    // which would otherwise run or be printed twice.
    _exit(child());
  }
  PtyRun run;
  if (pid < 0) return run;
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  char bytes[4096];
  // The output is read all the time the child runs; otherwise a full terminal buffer would block
  // its writes. The deadline ends the loop for a child that hangs.
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd ready{master, POLLIN, 0};
    if (poll(&ready, 1, 50) <= 0) continue;
    const ssize_t n = read(master, bytes, sizeof bytes);
    // On Linux reading the master fails once the child's side is closed, so an error here is the
    // normal end of the run.
    if (n <= 0) break;
    run.output.append(bytes, static_cast<size_t>(n));
    // Searched in all the output so far, since the sequence may be split between two reads.
    // Clearing the input keeps it from being typed twice.
    if (!input.empty() && run.output.find(kMouseOn) != std::string::npos) {
      (void)!write(master, input.data(), input.size());
      input.clear();
    }
  }
  // The modes must be read before the master is closed, as they are gone with the terminal.
  tcgetattr(master, &run.after);
  // Closed before the wait: this hangs up the terminal, so a child still running after the
  // deadline is sent SIGHUP.
  close(master);
  waitpid(pid, &run.status, 0);
  return run;
}

// Puts one character in each cell from x on, without any width, so wide characters need Wide. The
// whole text must fit in the row.
void Text(CellBuffer& buffer, int x, int y, std::u32string_view text) {
  for (char32_t ch : text) buffer.at(x++, y).ch = ch;
}

// A wide character takes two cells: the first holds it and the second is only marked as its tail.
// x + 1 must lie in the buffer.
void Wide(CellBuffer& buffer, int x, int y, char32_t ch) {
  buffer.at(x, y).ch = ch;
  buffer.at(x + 1, y).wideTail = true;
}

// The part of the output between the nth and the next mark.
std::string AfterMark(const std::string& output, int n) {
  size_t at = 0;
  // Counts from 0, so n + 1 marks have to be found; with fewer the result is empty.
  for (int i = 0; i <= n; ++i) {
    at = output.find(kMark, at);
    if (at == std::string::npos) return {};
    at += kMark.size();
  }
  // Without a next mark find gives npos, and the huge length that results makes substr take
  // everything to the end.
  return output.substr(at, output.find(kMark, at) - at);
}

// Goes straight to the descriptor and not through stdio, so the mark takes its place in the output
// at once.
void Mark() { (void)!write(STDOUT_FILENO, kMark.data(), kMark.size()); }

size_t Count(const std::string& text, std::string_view what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Control characters in a cell could otherwise act as commands to the terminal; here the text
// would set the window title.
TEST(TerminalBackend, WritesNoControlCharacterAndNoHalfOfAWideOne) {
  const PtyRun run = OnTerminal("xterm-256color", [] {
    auto terminal = OpenTerminal(nullptr);
    if (!terminal) return 2;
    // A buffer one column wider than the screen, so that a wide character straddles its edge.
    CellBuffer buffer(81, 25);
    // Four of these are controls, and each comes out as one question mark: ESC, BEL, U+009B (the
    // one-character form of ESC [) and DEL. The text between them stays, which gives
    // "?]0;PWNED?|?|?|".
    Text(buffer, 0, 0, U"\x1b]0;PWNED\x07|\u009b|\x7f|");
    Wide(buffer, 0, 1, U'中');
    // The character is in column 79, the last on the screen, and its tail in column 80, which is
    // outside. It must not be written, so the one in row 1 is the only one counted.
    Wide(buffer, 79, 2, U'中');
    terminal->present(buffer);
    return 0;
  });
  ASSERT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << run.status;
  EXPECT_NE(run.output.find("?]0;PWNED?|?|?|"), std::string::npos);
  EXPECT_EQ(run.output.find("\x1b]0;"), std::string::npos);
  EXPECT_EQ(run.output.find("\xc2\x9b"), std::string::npos);
  EXPECT_EQ(Count(run.output, "中"), 1u);
}

// A decomposed accent goes out in the cell of its letter, which the next cell follows; a
// terminal without UTF-8 gets the letter alone.
TEST(TerminalBackend, WritesCombiningMarksWithTheirCharacter) {
  for (const char* locale : {"C.UTF-8", "C"}) {
    const PtyRun run = OnTerminal("xterm-256color", [locale] {
      // Replaces the locale OnTerminal has set, before the terminal is opened.
      setenv("LC_ALL", locale, 1);
      auto terminal = OpenTerminal(nullptr);
      if (!terminal) return 2;
      CellBuffer buffer(80, 25);
      Text(buffer, 0, 0, U"[e]x");
      buffer.at(1, 0).marks = {U'\u0301', U'\u0323'};
      terminal->present(buffer);
      return 0;
    });
    ASSERT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << run.status;
    const bool utf8 = std::string_view(locale) == "C.UTF-8";
    EXPECT_NE(run.output.find(utf8 ? "[e\xcc\x81\xcc\xa3]x" : "[e]x"), std::string::npos) << locale;
    // Both marks begin with the byte 0xCC in UTF-8. The first such byte must come right behind
    // "[e", and without UTF-8 there must be none.
    EXPECT_EQ(run.output.find("\xcc"), utf8 ? run.output.find("[e") + 2 : std::string::npos) << locale;
  }
}

// Copy goes to the terminal's clipboard (OSC 52); a paste request is answered with what was
// copied; bracketed paste is asked for, and a paste the terminal sends is one event.
TEST(TerminalBackend, CopiesThroughTheTerminalAndReadsBracketedPastes) {
  // The child exits with a different number for each step that fails, so the status alone tells
  // which one it was.
  const PtyRun run = OnTerminal(
      "xterm-256color",
      [] {
        auto terminal = OpenTerminal(nullptr);
        if (!terminal) return 2;
        terminal->setClipboard("C:\\WORK\\\xe4\xb8\xad.txt");
        std::vector<InputEvent> events;
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        // Waits for the first event with a limit of 5 seconds, since the paste is typed at some
        // point after the terminal is opened.
        while (events.size() < 1 && std::chrono::steady_clock::now() < deadline) {
          pollfd ready{terminal->inputFd(), POLLIN, 0};
          poll(&ready, 1, 100);
          InputEvent event;
          while (terminal->readEvent(event)) events.push_back(event);
        }
        if (events.size() != 1 || events[0].kind != InputEvent::Kind::Paste) return 3;
        // The ESC [ Z inside the paste must stay text and not be read as a key, and the return
        // must not end the paste early.
        if (events[0].text != "pasted\r\x1b[Z") return 4;
        terminal->requestClipboard(Selection::Clipboard);
        InputEvent answer;
        // No poll is needed: the answer comes from what was copied and is there right after the
        // request.
        if (!terminal->readEvent(answer) || answer.text != "C:\\WORK\\\xe4\xb8\xad.txt") return 5;
        return 0;
      },
      "\x1b[200~pasted\r\x1b[Z\x1b[201~");
  ASSERT_TRUE(WIFEXITED(run.status)) << run.status;
  EXPECT_EQ(WEXITSTATUS(run.status), 0);
  EXPECT_NE(run.output.find("\x1b[?2004h"), std::string::npos);
  // The text in this sequence is the Base64 form of the copied UTF-8 bytes, so the backslashes and
  // the Chinese character travel as plain ASCII.
  EXPECT_NE(run.output.find("\x1b]52;c;QzpcV09SS1zkuK0udHh0\x1b\\"), std::string::npos);
  EXPECT_NE(run.output.rfind("\x1b[?2004l"), std::string::npos) << "bracketed paste is given back";
}

TEST(TerminalBackend, DrawsBoxesInAsciiWithoutUtf8) {
  const PtyRun run = OnTerminal("xterm-256color", [] {
    setenv("LC_ALL", "C", 1);
    auto terminal = OpenTerminal(nullptr);
    if (!terminal || TerminalUsesUtf8()) return 2;
    CellBuffer buffer(80, 25);
    Text(buffer, 0, 0, U"┌──┐é");
    terminal->present(buffer);
    return 0;
  });
  ASSERT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << run.status;
  EXPECT_NE(run.output.find("+--+?"), std::string::npos);
  // Covers all the output, with the sequences for setting up and giving back the terminal.
  for (unsigned char byte : run.output) ASSERT_LT(byte, 0x80);
}

// The marks cut the output into parts, one for each step: part 0 is the unchanged frame, part 1
// the Q, part 2 the Z that comes too soon and part 3 the read that lets it out. A frame at 60 a
// second lasts about 16.7 ms, so each sleep of 30 ms is longer than one.
TEST(TerminalBackend, WritesOnlyChangedCellsAtMostSixtyFramesASecond) {
  const PtyRun run = OnTerminal("xterm-256color", [] {
    auto terminal = OpenTerminal(nullptr);
    if (!terminal) return 2;
    CellBuffer buffer(80, 25);
    Text(buffer, 0, 0, U"first frame");
    terminal->present(buffer);
    std::this_thread::sleep_for(30ms);
    Mark();
    terminal->present(buffer);  // nothing changed
    std::this_thread::sleep_for(30ms);
    Mark();
    const auto written = std::chrono::steady_clock::now();
    Text(buffer, 10, 5, U"Q");
    terminal->present(buffer);  // written at once: the last frame is long enough ago
    Mark();
    Text(buffer, 10, 6, U"Z");
    terminal->present(buffer);  // too soon after the last: held back
    // A machine too busy to present twice within a frame cannot show the holding back.
    const bool soon = std::chrono::steady_clock::now() - written < 15ms;
    Mark();
    std::this_thread::sleep_for(30ms);
    InputEvent event;
    terminal->readEvent(event);  // the held-back frame is due
    Mark();
    // 10 is not a failure. It tells the parent that the two presents were too far apart to expect
    // the Z to be held back.
    return soon ? 0 : 10;
  });
  ASSERT_TRUE(WIFEXITED(run.status)) << run.status;
  const int code = WEXITSTATUS(run.status);
  ASSERT_TRUE(code == 0 || code == 10) << code;
  EXPECT_EQ(AfterMark(run.output, 0), "");
  const std::string changed = AfterMark(run.output, 1);
  EXPECT_NE(changed.find('Q'), std::string::npos);
  // The text of the first frame is unchanged and must not be sent again.
  EXPECT_EQ(changed.find("first"), std::string::npos);
  EXPECT_LT(changed.size(), 100u) << changed;  // a whole screen is thousands
  if (code == 0) {
    EXPECT_EQ(AfterMark(run.output, 2).find('Z'), std::string::npos);
  }
  // On a slow machine the Z may go out at once, in part 2, and otherwise in part 3. In either case
  // it must not be lost.
  EXPECT_NE((AfterMark(run.output, 2) + AfterMark(run.output, 3)).find('Z'), std::string::npos);
}

// The typed bytes are Alt+F4, a press of the left button and a lone ESC. They arrive together, so
// the backend has to split them into three events itself.
TEST(TerminalBackend, ReadsKeysMouseAndTheEscDelay) {
  const PtyRun run = OnTerminal(
      "xterm-256color",
      [] {
        auto terminal = OpenTerminal(nullptr);
        if (!terminal) return 2;
        std::vector<InputEvent> events;
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (events.size() < 3 && std::chrono::steady_clock::now() < deadline) {
          pollfd ready{terminal->inputFd(), POLLIN, 0};
          poll(&ready, 1, 100);
          InputEvent event;
          while (terminal->readEvent(event)) events.push_back(event);
        }
        if (events.size() != 3) return 3;
        // In ESC [ 1 ; 3 S the final S stands for F4, and the 3 is one more than the modifier
        // bits, where 2 is Alt.
        if (events[0].key.key != Key::F4 || !events[0].key.alt) return 4;
        // The terminal counts columns and rows from 1 and the events count from 0, so 3;4 becomes
        // (2, 3).
        if (events[1].kind != InputEvent::Kind::Mouse || events[1].mouse.x != 2 ||
            events[1].mouse.y != 3)
          return 5;
        // The lone ESC at the end is the Esc key once the delay has run out.
        if (events[2].key.key != Key::Esc) return 6;
        return 0;
      },
      "\x1b[1;3S\x1b[<0;3;4M\x1b");
  ASSERT_TRUE(WIFEXITED(run.status)) << run.status;
  EXPECT_EQ(WEXITSTATUS(run.status), 0);
}

TEST(TerminalBackend, ReportsTheNewSizeAfterAResize) {
  const PtyRun run = OnTerminal("xterm-256color", [] {
    auto terminal = OpenTerminal(nullptr);
    if (!terminal || terminal->width() != 80 || terminal->height() != 25) return 2;
    winsize size{};
    size.ws_col = 100;
    size.ws_row = 30;
    // Setting the size from the child's own side of the terminal has the same effect as a resize
    // by the user, because the kernel signals the terminal's foreground processes.
    ioctl(STDIN_FILENO, TIOCSWINSZ, &size);  // the terminal sends SIGWINCH
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (std::chrono::steady_clock::now() < deadline) {
      pollfd ready{terminal->inputFd(), POLLIN, 0};
      poll(&ready, 1, 100);
      InputEvent event;
      // Other events may come first and are passed over. The new size must already be in place
      // when the resize event is read.
      while (terminal->readEvent(event)) {
        if (event.kind == InputEvent::Kind::Resize)
          return terminal->width() == 100 && terminal->height() == 30 ? 0 : 3;
      }
    }
    return 4;
  });
  ASSERT_TRUE(WIFEXITED(run.status)) << run.status;
  EXPECT_EQ(WEXITSTATUS(run.status), 0);
}

// The same checks apply however the child ends: by a destroyed backend, a plain exit or one of the
// signals.
TEST(TerminalBackend, GivesTheTerminalBackOnExitAndOnSignals) {
  // -1: the backend is destroyed; 0: exit without destroying it; else the signal raised.
  for (int sig : {-1, 0, SIGTERM, SIGINT, SIGHUP, SIGSEGV, SIGABRT}) {
    const PtyRun run = OnTerminal("xterm-256color", [sig] {
      // Static, so that it is not destroyed when the function is left. std::exit runs the exit
      // handlers and destroys static objects, which the _exit in OnTerminal does not.
      static std::unique_ptr<Backend> terminal;
      terminal = OpenTerminal(nullptr);
      if (!terminal) return 2;
      terminal->present(CellBuffer(80, 25));
      if (sig < 0) terminal.reset();
      if (sig > 0) raise(sig);
      std::exit(0);
    });
    if (sig > 0) {
      // Giving the terminal back must not hide how the program ended: the parent still has to see
      // a death by this very signal and not an ordinary exit.
      EXPECT_TRUE(WIFSIGNALED(run.status) && WTERMSIG(run.status) == sig) << sig;
    } else {
      EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << sig;
    }
    // Starts from the last time the mouse was switched on, so each sequence that undoes something
    // has to come after it.
    const size_t on = run.output.rfind(kMouseOn);
    ASSERT_NE(on, std::string::npos) << sig;
    EXPECT_NE(run.output.find(kMouseOff, on), std::string::npos) << sig;
    EXPECT_NE(run.output.find("\x1b[?1049l", on), std::string::npos) << sig;  // rmcup
    EXPECT_NE(run.output.find("\x1b[?25h", on), std::string::npos) << sig;   // cursor shown
    // Line editing and echo belong to the modes a shell expects. Left off, they would make its
    // prompt unusable.
    EXPECT_TRUE(run.after.c_lflag & ICANON) << sig;
    EXPECT_TRUE(run.after.c_lflag & ECHO) << sig;
  }
}

TEST(TerminalBackend, SuspendLendsTheTerminalAndResumeDrawsTheScreenAgain) {
  const PtyRun run = OnTerminal("xterm-256color", [] {
    auto terminal = OpenTerminal(nullptr);
    if (!terminal) return 2;
    CellBuffer buffer(80, 25);
    Text(buffer, 5, 5, U"kept text");
    terminal->present(buffer);
    terminal->suspend();
    Mark();
    termios modes{};
    tcgetattr(STDIN_FILENO, &modes);
    // Asked while suspended, from inside the child, since the modes OnTerminal reads show only how
    // things stand at the end.
    if (!(modes.c_lflag & ICANON) || !(modes.c_lflag & ECHO)) return 3;
    terminal->resume();
    Mark();
    return 0;
  });
  ASSERT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << run.status;
  // Everything up to the mark, that is from opening to suspending. In it the mouse must go off and
  // the other screen be left, after both were on.
  const std::string lent = run.output.substr(0, run.output.find(kMark));
  const size_t on = lent.rfind(kMouseOn);
  ASSERT_NE(on, std::string::npos);
  EXPECT_NE(lent.find(kMouseOff, on), std::string::npos);
  EXPECT_NE(lent.find("\x1b[?1049l", on), std::string::npos);
  const std::string back = AfterMark(run.output, 0);
  EXPECT_NE(back.find("\x1b[?1049h"), std::string::npos);
  EXPECT_NE(back.find(kMouseOn), std::string::npos);
  // Nothing presents the buffer again after resume, so the backend must have drawn this from its
  // own copy.
  EXPECT_NE(back.find("kept text"), std::string::npos);
}

// DosExecPgm is called with the screen up and must suspend the terminal for the editor and resume
// it afterwards by itself; the child never calls suspend or resume.
TEST(TerminalBackend, TheEditorGetsTheTerminalWhileItRuns) {
  Sandbox box;
  box.write("c/note.txt", "text\n");
  // The editor fails unless the terminal is back in the shell's modes while it runs.
  box.write("editor", "#!/bin/sh\nstty -a | grep -q -- -icanon && exit 3\necho EDITOR-RAN\n");
  // The script is started as a program, so it needs the right to be executed.
  chmod(box.host("editor").c_str(), 0700);
  const std::string editor = box.host("editor");
  const PtyRun run = OnTerminal("xterm-256color", [&] {
    setenv("KESTO_EDITOR", editor.c_str(), 1);
    // Removed so that the result does not depend on a tmux or a desktop in the session the tests
    // are run from.
    for (const char* name : {"TMUX", "DISPLAY", "WAYLAND_DISPLAY"}) unsetenv(name);
    auto terminal = OpenTerminal(nullptr);
    if (!terminal) return 2;
    CellBuffer buffer(80, 25);
    Text(buffer, 5, 5, U"kept text");
    terminal->present(buffer);
    // The program's name, a zero, its arguments and a zero; the literal's own ending adds the
    // second zero that closes the block.
    static const char args[] = "E.EXE\0C:\\NOTE.TXT\0";
    char failed[64] = "";
    RESULTCODES result{};
    if (DosExecPgm(failed, sizeof failed, EXEC_SYNC, args, nullptr, &result, "E.EXE") != 0)
      return 3;
    // Two failures are kept apart: 3 means the editor could not be started, 4 that it ran and
    // ended with an error, such as finding the terminal in the wrong modes.
    return result.codeResult == 0 ? 0 : 4;
  });
  ASSERT_TRUE(WIFEXITED(run.status)) << run.status;
  ASSERT_EQ(WEXITSTATUS(run.status), 0) << run.output;
  const size_t ran = run.output.find("EDITOR-RAN");
  ASSERT_NE(ran, std::string::npos);
  // rfind looks back from the editor's output and find looks forward from it, so the mouse must go
  // off before the editor writes and on again after it.
  EXPECT_NE(run.output.rfind(kMouseOff, ran), std::string::npos);
  EXPECT_NE(run.output.find("kept text", ran), std::string::npos);  // drawn again
  EXPECT_NE(run.output.find(kMouseOn, ran), std::string::npos);
}

// The pointer is set by OSC 22, but the name of the shape depends on the terminal: "watch" for
// xterm and "wait" for kitty.
TEST(TerminalBackend, AsksForTheWaitPointerOnlyWhereTheTerminalTakesIt) {
  struct Case {
    const char* variable;
    const char* value;
    const char* wait;  // null: nothing asked
  };
  const Case cases[] = {
      {"XTERM_VERSION", "XTerm(390)", "\x1b]22;watch\x1b\\"},
      {"KITTY_WINDOW_ID", "1", "\x1b]22;wait\x1b\\"},
      {"TMUX", "/tmp/tmux-0/default,1,0", nullptr},
      {"UNKNOWN_TERMINAL", "1", nullptr},
  };
  for (const auto& c : cases) {
    const PtyRun run = OnTerminal("xterm-256color", [&] {
      setenv(c.variable, c.value, 1);
      // Inside tmux the variables of the outer terminal may still be set. The case has both, to
      // show that tmux wins and nothing is asked.
      if (std::string(c.variable) == "TMUX") setenv("XTERM_VERSION", "XTerm(390)", 1);
      auto terminal = OpenTerminal(nullptr);
      if (!terminal) return 2;
      terminal->setPointer(PointerShape::Wait);
      terminal->setPointer(PointerShape::Arrow);
      return 0;
    });
    ASSERT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << c.variable;
    if (c.wait) {
      const size_t wait = run.output.find(c.wait);
      ASSERT_NE(wait, std::string::npos) << c.variable;
      // Searched from the wait request on, so the default shape must be asked for after it.
      EXPECT_NE(run.output.find("\x1b]22;default\x1b\\", wait), std::string::npos) << c.variable;
    } else {
      EXPECT_EQ(run.output.find("\x1b]22;"), std::string::npos) << c.variable;
    }
  }
}

TEST(TerminalBackend, MonochromeTerminalShowsLightBackgroundsReversed) {
  const PtyRun run = OnTerminal("xterm-mono", [] {
    auto terminal = OpenTerminal(nullptr);
    if (!terminal) return 2;
    CellBuffer buffer(80, 25);
    // Colour 0 on colour 7, dark on light. Without colours the light background can only be shown
    // by reverse video, the sequence ESC [ 7 m right before the letter.
    buffer.at(3, 3) = Cell{U'R', 0, 7};
    terminal->present(buffer);
    return 0;
  });
  ASSERT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << run.status;
  EXPECT_NE(run.output.find("\x1b[7mR"), std::string::npos);
}

TEST(TerminalBackend, NoTerminalIsAnError) {
  // A plain fork and not OnTerminal, because here the child must have no terminal. setsid starts a
  // new session, which has none, and doing it in a child leaves the test process in its own.
  const pid_t pid = fork();
  if (pid == 0) {
    setsid();  // no controlling terminal
    std::string error;
    _exit(!OpenTerminal(&error) && error.find("no terminal") != std::string::npos ? 0 : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// A terminal that cannot place the cursor is refused before anything is written to it, with
// the same kind of message as a type nobody knows.
TEST(TerminalBackend, TerminalsThatCannotDrawAreRefused) {
  struct Case {
    const char* term;
    const char* message;
  } cases[] = {
      {"dumb", "terminal type \"dumb\" cannot move the cursor"},
      {"no-such-terminal-type", "unknown terminal type \"no-such-terminal-type\""},
  };
  // The child's status tells the two failures apart: 1 if the terminal was opened after all, 2 if
  // the message was another one.
  for (const auto& c : cases) {
    const PtyRun run = OnTerminal(c.term, [&c] {
      std::string error;
      if (OpenTerminal(&error)) return 1;
      return error == c.message ? 0 : 2;
    });
    EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << c.term << " " << run.status;
    EXPECT_EQ(run.output, "") << c.term;
  }
}

}  // namespace
}  // namespace display
