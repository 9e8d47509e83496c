# The main window comes up as its icon at the bottom left, Enter restores it with its menu bar,
# and Alt+F4 closes it: the program ends with status 0.
kesto_start
wait_for "Kesto - v1.3"
screen | awk -v t="Kesto - v1.3" 'index($0, t) { row = NR; col = index($0, t) }
  END { exit !(row >= 20 && col <= 20) }' || fail "the icon's title is not at the bottom left"
send Enter
wait_match "File +Disk +Help"
screen | head -n 3 | grep -qF "Kesto - v1.3" || fail "the restored window has no title at the top"
send M-F4
expect_exit 0
