// The program icon: a magnifying glass, four cells by two.
#include "resources/templates.h"

namespace {

PCSZ const iconRows[] = {
    "╭─╮ ",
    "╰─╯╲",
};

}  // namespace

extern const ICONTEMPLATE programIcon = {4, 2, iconRows, CLR_YELLOW, CLR_BLUE};
