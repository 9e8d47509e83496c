# Text Search from the menu with Case Sensitive turned off in its options: the files that hold
# the pattern in either case are listed, the others not.
mkdir -p "$SANDBOX/c/docs"
printf 'first line\nthe NEEDLE is here\n' >"$SANDBOX/c/docs/upper.txt"
printf 'a needle\n' >"$SANDBOX/c/docs/lower.txt"
printf 'nothing\n' >"$SANDBOX/c/docs/none.txt"
kesto_start
restore_main
send M-f
wait_for "Text Search..."
send t
wait_for "Text Search Utility"
# Specification, pattern and path, in their tab order.
send_text "*.TXT"
send Tab
send_text "needle"
send Tab
send_text 'C:\docs'
# Ok, Exit, Help, then Options... (the disabled buttons take no focus).
send Tab Tab Tab Tab Enter
wait_for "Text Search Preferences"
wait_for "[x] Case Sensitive"
# Ok, Cancel, the scope group and three check boxes before Case Sensitive.
send Tab Tab Tab Tab Tab Tab Space
wait_for "[ ] Case Sensitive"
send Enter
wait_gone "Text Search Preferences"
wait_for "Text Search Utility"
# The focus is back on Options...; Help, Exit and Ok come before it.
send BTab BTab BTab Enter
wait_match "Found: +2"
wait_for 'C:\docs\lower.txt'
wait_for 'C:\docs\upper.txt'
screen | grep -qF 'none.txt' && fail "none.txt does not hold the pattern"
send Tab Tab Tab Tab Enter
wait_gone "Text Search Utility"
send M-F4
expect_exit 0
