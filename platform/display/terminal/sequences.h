// What the escape sequences of terminals mean as keys: the xterm forms with their modifier
// parameter, the older rxvt and console forms, and the terminal's own list from terminfo.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/backend.h"

namespace display::terminal {

struct KeySequence {
  std::string bytes;
  KeyEvent key;
};

// CSI sequence "\E[" params intermediates final, e.g. "1;3" "" 'S' for Alt+F4.
std::optional<KeyEvent> CsiKey(std::string_view params, std::string_view intermediates,
                               char final);
// SS3 sequence "\EO" digits final, e.g. "" 'P' for F1; digits are an old form of modifier.
std::optional<KeyEvent> Ss3Key(std::string_view digits, char final);

// Sequences that no general form covers (the Linux console's F1 to F5).
std::vector<KeySequence> BuiltinKeySequences();

// The key capabilities of terminfo, read through lookup (a name to its string, or null), with
// F13 to F60 as modified F1 to F12: +12 Shift, +24 Ctrl, +36 Ctrl+Shift, +48 Alt.
std::vector<KeySequence> TerminfoKeySequences(
    const std::function<const char*(const char*)>& lookup);

}  // namespace display::terminal
