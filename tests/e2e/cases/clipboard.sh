# The clipboard in the terminal: a found path copied from the list reaches tmux's clipboard
# (OSC 52, set-clipboard on); a paste (bracketed) into File Specification is text only, its line
# end presses nothing; and names of the world stand in their cells.
mkdir -p "$SANDBOX/c/work/sub"
echo a >"$SANDBOX/c/work/a.txt"
echo x >"$SANDBOX/c/work/x.dat"
echo z >"$SANDBOX/c/work/cafe"$'\xcc\x81'".txt"
echo w >"$SANDBOX/c/work/"$'\xe4\xb8\xad\xe6\x96\x87'".txt"
kesto_start
tmx set -g set-clipboard on
restore_main
search_files '*.TXT' 'C:\work'
wait_match "Found: +3"
wait_for "C:\\work\\cafe"$'\xcc\x81'".txt"
# The wide name takes two cells a character: the dialog's right border stays in its column.
row_plain=$(screen | grep -F 'C:\work\a.txt')
row_wide=$(screen | grep -F "C:\\work\\"$'\xe4\xb8\xad\xe6\x96\x87'".txt")
[ "${row_plain: -17}" = "${row_wide: -17}" ] || fail "the wide name moved the border: '$row_plain' '$row_wide'"
click_on 'C:\work\a.txt'
send C-c
wait_until 5 sh -c "tmux -S '$SOCKET' show-buffer 2>/dev/null | grep -qxF 'C:\\work\\a.txt'" ||
  fail "the copied path is not on tmux's clipboard: $(tmx show-buffer 2>&1)"
# A pasted line end is no Enter: the field takes the text and nothing is searched.
click_on '*.TXT'
send End S-Home
tmx set-buffer -- $'*.DAT\n'
tmx paste-buffer -p -t kesto
wait_match "Specification: +\*\.DAT"
sleep 0.3
wait_match "Found: +3"
send Enter
wait_match "Found: +1"
wait_for 'C:\work\x.dat'
send Tab Tab Tab Enter
wait_gone "File Search Utility"
send M-F4
expect_exit 0
