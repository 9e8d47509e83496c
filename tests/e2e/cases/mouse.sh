# The mouse through the terminal: a double click on the icon restores the main window, and
# Alt+F4 then ends the program.
title_on_top() { screen | head -n 3 | grep -qF "Kesto - v1.3"; }

kesto_start
wait_for "Kesto - v1.3"
place=$(where "Kesto - v1.3") || fail "no icon"
[ "${place#* }" -ge 20 ] || fail "the icon is not at the bottom: $place"
double_click $place
wait_until 5 title_on_top
send M-F4
expect_exit 0
