# A round of terminal sizes that ends where it began leaves every window where it was: the main
# window at its place below the top edge, the tool dialog centred on it again, the desktop line
# free; and a dialog the user moved keeps the user's place.
shows() { [ "$(screen)" = "$1" ]; }
settled_at() {  # columns rows: the screen has that size, shows the tool dialog and stays so
  local shown
  shown=$(screen)
  [ "$(wc -l <<<"$shown")" -eq "$2" ] && [ "$(head -n 1 <<<"$shown" | wc -L)" -eq "$1" ] &&
    grep -qF "File Search Utility" <<<"$shown" && sleep 0.2 && [ "$(screen)" = "$shown" ]
}
round() {
  local size
  for size in "60 20" "100 30" "80 25"; do
    # shellcheck disable=SC2086
    resize $size
    # shellcheck disable=SC2086
    wait_until 5 settled_at $size
  done
}

kesto_start
resize 132 43
restore_main
send M-f
wait_for "File Search..."
send f
wait_for "File Search Utility"
resize 80 25
wait_until 5 settled_at 80 25
before=$(screen)
# Placed by the rules: the main window's left border beside the dialog's, the desktop line free.
sed -n 5p <<<"$before" | grep -q '^░║ ┌─* File Search Utility' || fail "the dialog is not centred on the main window"
tail -n 1 <<<"$before" | grep -qF "Ctrl+Esc: Window List" || fail "the desktop line is covered"
round
wait_until 5 shows "$before"

# Moved by the user two columns to the left: it stays there through the round.
send M-F7 Left Left Enter
wait_until 5 eval 'screen | sed -n 5p | grep -q "^░┌─* File Search Utility"'
moved=$(screen)
round
wait_until 5 shows "$moved"
click_on "Exit  ]"
wait_gone "File Search Utility"
send M-F4
expect_exit 0
