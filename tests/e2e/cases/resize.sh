# Resizing the terminal lays the desktop out again: the icon follows the bottom edge, a screen
# smaller than 80 x 25 is drawn as far as it fits with a word on its bottom line, and the
# program goes on working.
icon_on_row() {
  [ "$(screen | awk 'index($0, "Kesto - v1.3") { row = NR } END { print row + 0 }')" -eq "$1" ]
}
title_on_top() { screen | head -n 3 | grep -qF "Kesto - v1.3"; }
too_small_on_row() { screen | sed -n "$1p" | grep -qF "The screen is smaller"; }

kesto_start
wait_for "Kesto - v1.3"
resize 100 30
wait_until 5 icon_on_row 30
resize 12 3
resize 40 8
wait_until 5 too_small_on_row 8
resize 80 25
wait_until 5 icon_on_row 25
send Enter
wait_until 5 title_on_top
send M-F4
expect_exit 0
