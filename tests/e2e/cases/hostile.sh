# Names from outside cannot reach the terminal as control sequences: a file whose name holds
# an escape sequence and a bell is listed with '?' in their place, the pane's title stays, and
# a wide character and an invalid byte are shown as characters.
mkdir -p "$SANDBOX/c/work"
touch "$SANDBOX/c/work/"$'\e]2;PWNED\a.txt' "$SANDBOX/c/work/"$'\xe4\xb8\xad\x82.txt'
kesto_start
wait_for "Kesto - v1.3"
title=$(tmx display-message -p -t kesto '#{pane_title}')
send Enter
wait_match "File +Disk +Help"
search_files '*.TXT' 'C:\work'
wait_match "Found: +2"
wait_for 'C:\work\?]2;PWNED?.txt'
wait_for 'C:\work\中é.txt'
[ "$(tmx display-message -p -t kesto '#{pane_title}')" = "$title" ] ||
  fail "the pane's title changed to $(tmx display-message -p -t kesto '#{pane_title}')"
