# The main window comes up as its icon at the bottom left, Enter restores it with its menu bar,
# and Alt+F4 closes it: the program ends with status 0.
icon_at_bottom_left() {
  screen | awk -v t="Kesto - v1.3" 'index($0, t) { row = NR; col = index($0, t) }
    END { exit !(row >= 20 && col <= 20) }'
}
title_on_top() { screen | head -n 3 | grep -qF "Kesto - v1.3"; }

kesto_start
wait_for "Kesto - v1.3"
icon_at_bottom_left || fail "the icon's title is not at the bottom left"
send Enter
wait_until 5 title_on_top
wait_match "File +Disk +Help"
send M-F4
expect_exit 0
