# The mouse through the terminal: a double click on the icon restores the main window, and
# Alt+F4 then ends the program.
title_on_top() { screen | head -n 3 | grep -qF "Kesto - v1.3"; }
icon_column() { screen | tail -n 1 | awk '{ print index($0, "Kesto - v1.3") }'; }

kesto_start
wait_for "Kesto - v1.3"
column=$(icon_column)
[ "$column" -gt 0 ] || fail "the icon's title is not on the bottom line"
double_click "$column" 25
wait_until 5 title_on_top
send M-F4
expect_exit 0
