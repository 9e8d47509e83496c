/*
 * Turns the command line into an Options value and holds the texts that answer it. The parser
 * prints nothing and never exits: it records an action, a rendition, a scale and, on refusal, an
 * error line, and the start-up code acts on them. One pass runs from left to right; a bad argument
 * returns at once, while a request for help or the version only marks the action, so that later
 * arguments are still checked. The scale parser is shared with the start-up's reading of
 * KESTO_SCALE, which keeps both to one range.
 */
#include "platform/startup/options.h"

#include <string_view>

namespace startup {

namespace {

// An argument is echoed to a terminal: its control characters must not reach it.
std::string Printable(std::string_view text) {
  std::string shown(text);
  for (char& c : shown) {
    // The cast matters where char is signed: bytes from 0x80 up would be negative, hence below
    // 0x20, and UTF-8 letters would turn into question marks. Escape (0x1B) becomes '?', while the
    // bytes 0xC3 0xA9 stay.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  }
  return shown;
}

}  // namespace

int ParseScale(const char* text) {
  // Building a string_view from a null pointer is undefined, so null is answered first.
  if (!text) return 0;
  const std::string_view value = text;
  // Exactly one digit is taken: "3" gives 3, while "", "0", "5", "03" and "2x" give 0. As 0 is no
  // valid scale, it can stand for failure.
  return value.size() == 1 && value[0] >= '1' && value[0] <= '4' ? value[0] - '0' : 0;
}

Options ParseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "--version") {
      // Only the first request counts: after "--help --version" the action stays Help.
      if (options.action == Options::Action::Run) {
        options.action = arg == "--help" ? Options::Action::Help : Options::Action::Version;
      }
      continue;
    }
    if (arg == "--window" || arg == "--terminal") {
      const auto asked = arg == "--window" ? Options::Rendition::Window : Options::Rendition::Terminal;
      // Repeating the same option is harmless; only the opposite one, in either order, is refused.
      if (options.rendition != Options::Rendition::Chosen && options.rendition != asked) {
        options.action = Options::Action::Refuse;
        options.error = "'--window' and '--terminal' exclude each other";
        return options;
      }
      options.rendition = asked;
      continue;
    }
    if (arg == "--scale") {
      // The next argument is consumed whatever it is, so "--scale --help" is refused rather than
      // answered with help. As the last argument, "--scale" has no value and gives 0. Given twice,
      // the later value stands.
      options.scale = i + 1 < argc ? ParseScale(argv[++i]) : 0;
      if (options.scale == 0) {
        options.action = Options::Action::Refuse;
        options.error = "'--scale' takes 1, 2, 3 or 4";
        return options;
      }
      continue;
    }
    options.action = Options::Action::Refuse;
    // A lone "-" and an empty argument count as unexpected arguments, "-x" as an unknown option.
    // The size test also guards the index.
    const bool option = arg.size() > 1 && arg[0] == '-';
    options.error = std::string(option ? "unknown option '" : "unexpected argument '") +
                    Printable(arg) + "'";
    return options;
  }
  return options;
}

// One usage line for both texts.
#define KESTO_USAGE "Usage: kesto [--window | --terminal] [--scale N] [--help | --version]\n"

const char kUsage[] = KESTO_USAGE;

// Adjacent literals are joined here, so KESTO_VERSION must expand to a string literal.
const char kVersion[] = "kesto " KESTO_VERSION "\n";

// The options and the scale range are restated by hand: a change to the parser needs one here too.
const char kHelp[] =
    KESTO_USAGE
    "\n"
    "Kesto is a file and disk utility: Text Search, File Search, Delete Files,\n"
    "Attributes, Disk Statistics and Delete Tree, in windows and dialogs used with\n"
    "the keyboard and the mouse, drawn in a terminal or in a window of the desktop.\n"
    "Started from the desktop (DISPLAY set, standard input not a terminal), it opens\n"
    "its window; otherwise it runs in the terminal.\n"
    "\n"
    "It starts as an icon at the bottom left of the screen: Enter opens the main\n"
    "window, F10 the menu bar, F1 shows help. Alt+F4 in the main window quits.\n"
    "On the desktop each of its windows is a window of its own, framed in its own\n"
    "look; under a window manager the main window starts iconified (its taskbar\n"
    "entry opens it) and the manager moves, sizes, iconifies and closes them.\n"
    "\n"
    "Options:\n"
    "  --window        open a window on the desktop (DISPLAY), even from a terminal\n"
    "  --terminal      run in the terminal, even on the desktop\n"
    "  --scale N       draw every pixel of the window N times (1 to 4) each way;\n"
    "                  unset, the screen's resolution chooses (Xft.dpi / 96)\n"
    "  --help          show this help and exit\n"
    "  --version       show the version and exit\n"
    "\n"
    "Environment:\n"
    "  KESTO_DRIVES    the drives, e.g. 'C=/srv/data;D=/home/me'. Unset, drive C: is\n"
    "                  the whole machine (/) and D:, E:, ... the other mounted file\n"
    "                  systems: to try the program, map C: to a directory of its\n"
    "                  own, e.g. KESTO_DRIVES=C=$HOME/kesto-try kesto\n"
    "  KESTO_PRINTER   where listings are printed: a file to append to, or\n"
    "                  '|command' to pipe into; unset, lp when it is installed\n"
    "  KESTO_EDITOR    the editor that View starts, before VISUAL and EDITOR; in\n"
    "                  the window it is started as it stands\n"
    "  VISUAL, EDITOR  the editor when KESTO_EDITOR is unset; then xdg-open in a\n"
    "                  graphical session, then vi\n"
    "  TERMINAL        in the window, the terminal emulator that runs VISUAL,\n"
    "                  EDITOR or vi ('TERMINAL -e editor file'); unset,\n"
    "                  x-terminal-emulator\n"
    "  TERM            the terminal's type; the screen should be at least 80 x 25\n"
    "  DISPLAY         the desktop's X display, where the window opens\n"
    "  KESTO_SCALE     the window's scale, 1 to 4, when --scale is not given\n"
    "\n"
    "Exit status:\n"
    "  0  the program ended, or --help or --version answered\n"
    "  1  the terminal cannot be used, or the window cannot be opened\n"
    "  2  an unknown option or argument, or a malformed KESTO_DRIVES or KESTO_SCALE\n"
    "\n"
    "More in the manual: man kesto\n";

#undef KESTO_USAGE

}  // namespace startup
