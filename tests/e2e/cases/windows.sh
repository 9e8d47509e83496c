# The window system as a new user meets it: help on the menu bar gives the keyboard back,
# Alt+F7 moves the main window, and a dialog opened on a large screen stays reachable when the
# screen shrinks.
title_on_row() { screen | sed -n "$2p" | grep -qF "$1"; }

kesto_start
restore_main
send F10 F1
wait_for "Help for Kesto"
send Escape Escape
wait_gone "Help for Kesto"
send M-f
wait_for "Text Search..."
send Escape Escape
wait_gone "Text Search..."

# Move: one cell right and one down, kept with Enter.
before=$(where "Kesto - v1.3") || fail "no title"
send M-F7
wait_for "Arrows, then Enter"
send Right Down Enter
wait_gone "Arrows, then Enter"
after=$(where "Kesto - v1.3") || fail "no title after the move"
[ "${after%% *}" -eq $((${before%% *} + 1)) ] || fail "the title moved from $before to $after"
[ "${after##* }" -eq $((${before##* } + 1)) ] || fail "the title moved from $before to $after"

# On a large screen the window moves up, away from the bottom edge; a dialog opens over it;
# the screen shrinks: both title bars and the menu bar are still on it.
resize 132 43
send M-F7
wait_for "Arrows, then Enter"
for _ in 1 2 3 4 5 6 7 8 9 10; do send Up; done
send Enter
wait_gone "Arrows, then Enter"
send M-f f
wait_for "File Search Utility"
resize 80 25
wait_until 5 title_on_row "Kesto - v1.3" 1
wait_for "File Search Utility"
screen | grep -qF "File  Disk" || fail "the main window's menu bar is off the screen"
send_text "*.nothing"
send Enter
wait_match "Found: +0"
screen | grep -qF "*.nothing" || fail "typing replaced the preset specification"
send Tab Tab Tab Enter
wait_gone "File Search Utility"
send M-F4
expect_exit 0
