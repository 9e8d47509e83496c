// The window's clipboard with another X program (xclip) both ways, and typed text through the
// input method: a dead key and a letter make one character.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/keysym.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/display/x11/x11_backend.h"
#include "support/keyevents.h"
#include "window/synthetic.h"
#include "window/server_suite.h"
#include "window/xvfb.h"

namespace {

using namespace std::chrono_literals;
using display::InputEvent;
using display::Selection;
using display::x11::X11Backend;

class WindowClipboardTest : public testing_x11::ServerSuite {
 protected:
  void SetUp() override {
    ServerSuite::SetUp();
    if (!HasServer()) return;
    std::string error;
    ASSERT_TRUE(backend_.open(server_->name().c_str(), &error, 1)) << error;
    display::SurfaceInfo info;
    info.id = 1;
    info.title = "Kesto";
    info.place = {0, 0, 320, 200};
    info.active = true;
    backend_.showSurfaces({info});
    window_ = backend_.window(info.id);
    ASSERT_TRUE(testing_x11::WaitViewable(x(), window_));
    XSetInputFocus(x(), window_, RevertToPointerRoot, CurrentTime);
    XSync(x(), False);
    pump(200ms);
  }

  Display* x() const { return server_->display(); }

  // Serves the backend for a while: it answers selection requests only while it reads events.
  std::vector<InputEvent> pump(std::chrono::milliseconds time) {
    std::vector<InputEvent> events;
    const auto end = std::chrono::steady_clock::now() + time;
    while (std::chrono::steady_clock::now() < end) {
      pollfd ready{backend_.inputFd(), POLLIN, 0};
      poll(&ready, 1, 20);
      for (InputEvent e; backend_.readEvent(e);) events.push_back(e);
    }
    return events;
  }

  // Starts xclip on the private display with input on its standard input.
  pid_t spawn(const std::vector<std::string>& args, const std::string& input, int* out = nullptr) {
    int in[2], from[2];
    if (pipe(in) != 0 || pipe(from) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
      dup2(in[0], STDIN_FILENO);
      dup2(from[1], STDOUT_FILENO);
      const int quiet = open("/dev/null", O_WRONLY);
      dup2(quiet, STDERR_FILENO);
      for (int fd : {in[0], in[1], from[0], from[1], quiet}) close(fd);
      setenv("DISPLAY", server_->name().c_str(), 1);
      std::vector<char*> argv{const_cast<char*>("xclip")};
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execvp("xclip", argv.data());
      _exit(127);
    }
    close(in[0]);
    close(from[1]);
    (void)!write(in[1], input.data(), input.size());
    close(in[1]);
    if (out) {
      *out = from[0];
    } else {
      close(from[0]);
    }
    return pid;
  }

  // What xclip -o prints, serving the backend meanwhile; "" when it fails or takes too long.
  std::string paste(const std::vector<std::string>& args) {
    int out = -1;
    std::vector<std::string> all = {"-o"};
    all.insert(all.end(), args.begin(), args.end());
    const pid_t pid = spawn(all, "", &out);
    if (pid < 0) return "";
    std::string output;
    const auto end = std::chrono::steady_clock::now() + 5s;
    for (bool open = true; open && std::chrono::steady_clock::now() < end;) {
      pollfd ready[2] = {{out, POLLIN, 0}, {backend_.inputFd(), POLLIN, 0}};
      poll(ready, 2, 20);
      for (InputEvent e; backend_.readEvent(e);) {
      }
      if (ready[0].revents & (POLLIN | POLLHUP)) {
        char bytes[65536];
        const ssize_t n = read(out, bytes, sizeof bytes);
        if (n > 0) output.append(bytes, static_cast<size_t>(n));
        open = n > 0;
      }
    }
    close(out);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? output : "";
  }

  // Asks for the selection until a paste comes (xclip needs a moment to take it over).
  std::optional<std::string> requestPaste(Selection which) {
    for (int attempt = 0; attempt < 50; ++attempt) {
      backend_.requestClipboard(which);
      const auto end = std::chrono::steady_clock::now() + 200ms;
      while (std::chrono::steady_clock::now() < end) {
        for (const InputEvent& e : pump(20ms))
          if (e.kind == InputEvent::Kind::Paste) return e.text;
      }
    }
    return std::nullopt;
  }

  static void stop(pid_t pid) {
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
  }

  X11Backend backend_;
  ::Window window_ = 0;
};

// What Kesto copies, other programs paste: from CLIPBOARD and PRIMARY, as UTF-8 and as
// Latin-1, with the targets it offers; until another program takes the clipboard over.
TEST_F(WindowClipboardTest, OtherProgramsPasteWhatKestoCopied) {
  if (testing_x11::OnPath("xclip").empty()) GTEST_SKIP() << "xclip is not installed (scripts/setup --tests)";
  const std::string path = "C:\\WORK\\\xe4\xb8\xad\xe6\x96\x87 caf\xc3\xa9.txt";
  backend_.setClipboard(path);
  struct Case {
    std::vector<std::string> args;
    std::string output;
  } cases[] = {
      {{"-o", "-selection", "clipboard"}, path},
      {{"-o", "-selection", "primary"}, path},
      {{"-o", "-selection", "clipboard", "-t", "UTF8_STRING"}, path},
      {{"-o", "-selection", "clipboard", "-t", "STRING"}, "C:\\WORK\\?? caf\xe9.txt"},
      {{"-o", "-selection", "clipboard", "-t", "TARGETS"}, "TARGETS\nUTF8_STRING\nSTRING\nTEXT\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(paste(c.args), c.output) << c.args.back();
  // Another program's copy replaces Kesto's; PRIMARY stays Kesto's.
  const pid_t other = spawn({"-i", "-quiet", "-selection", "clipboard"}, "D:\\OTHER");
  std::string now;
  for (int i = 0; i < 50 && now != "D:\\OTHER"; ++i) now = paste({"-selection", "clipboard"});
  EXPECT_EQ(now, "D:\\OTHER");
  EXPECT_EQ(paste({"-selection", "primary"}), path);
  stop(other);
}

TEST_F(WindowClipboardTest, KestoPastesWhatOtherProgramsCopied) {
  if (testing_x11::OnPath("xclip").empty()) GTEST_SKIP() << "xclip is not installed (scripts/setup --tests)";
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string text;
    Selection selection;
    std::string pasted;
  };
  // Past what one request carries, xclip sends in increments; Kesto keeps the first MiB.
  std::string large(5 << 20, 'x');
  large[0] = 'A';
  const Case cases[] = {
      {"UTF-8 from the clipboard", {"-selection", "clipboard"}, "D:\\\xe4\xb8\xad.txt\n", Selection::Clipboard,
       "D:\\\xe4\xb8\xad.txt\n"},
      {"the primary selection", {"-selection", "primary"}, "E:\\SRC", Selection::Primary, "E:\\SRC"},
      {"Latin-1 only", {"-selection", "clipboard", "-t", "STRING"}, "caf\xe9", Selection::Clipboard,
       "caf\xc3\xa9"},
      {"in increments", {"-selection", "clipboard"}, large, Selection::Clipboard, large.substr(0, 1 << 20)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = {"-i", "-quiet"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    // xclip serves in the foreground until its selection is taken.
    const pid_t pid = spawn(args, c.text);
    ASSERT_GT(pid, 0);
    const std::optional<std::string> pasted = requestPaste(c.selection);
    stop(pid);
    ASSERT_TRUE(pasted.has_value());
    EXPECT_EQ(pasted->size(), c.pasted.size());
    EXPECT_TRUE(*pasted == c.pasted);
  }
}

// Dead keys and the compose key on the private display's keyboard map, then letters: the
// input method makes the accented letter of them.
TEST_F(WindowClipboardTest, DeadKeysAndComposeTypeTheAccentedLetter) {
  Display* d = x();
  int first = 0, last = 0;
  XDisplayKeycodes(d, &first, &last);
  // Keys without symbols become the dead keys and the compose key for this test.
  int perCode = 0;
  KeySym* map = XGetKeyboardMapping(d, static_cast<KeyCode>(first), last - first + 1, &perCode);
  std::vector<int> spare;
  for (int code = last; code >= first && spare.size() < 3 && map; --code) {
    bool empty = true;
    for (int i = 0; i < perCode; ++i) empty = empty && map[(code - first) * perCode + i] == NoSymbol;
    if (empty) spare.push_back(code);
  }
  if (map) XFree(map);
  ASSERT_EQ(spare.size(), 3u);
  const KeySym special[] = {XK_dead_acute, XK_dead_diaeresis, XK_Multi_key};
  for (size_t i = 0; i < 3; ++i) {
    KeySym both[] = {special[i], special[i]};
    XChangeKeyboardMapping(d, spare[i], 2, both, 1);
  }
  XSync(d, False);
  pump(300ms);
  using testing_x11::Tap;
  const struct {
    const char* name;
    std::vector<testing_x11::Step> steps;
    char32_t typed;
  } cases[] = {
      {"dead acute, e", Tap(XK_dead_acute) + Tap(XK_e), U'\u00e9'},
      {"dead diaeresis, u", Tap(XK_dead_diaeresis) + Tap(XK_u), U'\u00fc'},
      {"compose, tilde, n", Tap(XK_Multi_key) + Tap(XK_asciitilde) + Tap(XK_n), U'\u00f1'},
  };
  for (const auto& c : cases) {
    testing_x11::Send(d, window_, c.steps);
    std::vector<display::KeyEvent> keys;
    const auto end = std::chrono::steady_clock::now() + 3s;
    while (keys.empty() && std::chrono::steady_clock::now() < end) {
      for (const InputEvent& e : pump(50ms))
        if (e.kind == InputEvent::Kind::Key) keys.push_back(e.key);
    }
    for (const InputEvent& e : pump(200ms))
      if (e.kind == InputEvent::Kind::Key) keys.push_back(e.key);
    EXPECT_EQ(keys, (std::vector<display::KeyEvent>{testing_keys::C(c.typed)})) << c.name;
  }
  for (int code : spare) {
    KeySym none[] = {NoSymbol, NoSymbol};
    XChangeKeyboardMapping(d, code, 2, none, 1);
  }
  XSync(d, False);
}

}  // namespace
