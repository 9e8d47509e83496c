# File Search from the menu: a specification and a path typed, Ok, the list and the count, Exit.
mkdir -p "$SANDBOX/c/work/sub"
echo a >"$SANDBOX/c/work/a.txt"
echo b >"$SANDBOX/c/work/sub/b.txt"
echo x >"$SANDBOX/c/work/x.dat"
kesto_start
restore_main
search_files '*.TXT' 'C:\work'
wait_match "Found: +2"
wait_for 'C:\work\sub\b.txt'
wait_for 'C:\work\a.txt'
screen | grep -qF 'x.dat' && fail "x.dat does not match *.TXT"
# From the File Specification field: the path, Ok, then Exit.
send Tab Tab Tab Enter
wait_gone "File Search Utility"
send M-F4
expect_exit 0
