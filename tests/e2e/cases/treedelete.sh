# Delete Tree from the menu: a small tree listed deepest first, Delete confirmed with Ok, the
# tree gone and its parent shown as the current directory.
mkdir -p "$SANDBOX/c/work/A/A1" "$SANDBOX/c/work/B" "$SANDBOX/c/other"
echo 1 >"$SANDBOX/c/work/A/A1/deep.txt"
echo 2 >"$SANDBOX/c/work/B/b.txt"
echo 3 >"$SANDBOX/c/work/top.txt"
echo 4 >"$SANDBOX/c/other/keep.txt"
kesto_start
restore_main
send M-d
wait_for "Delete Tree..."
send d
wait_for "Tree Delete Utility"
# The path field has the focus with all its text selected: typing replaces it.
send_text 'C:\work'
send Enter
wait_match "Found: +4"
wait_for 'C:\work\A\A1'
wait_for 'C:\work\B'
click_on "[Delete ]"
wait_for "Directory Delete Confirmation"
send Left Enter
wait_gone "Directory Delete Confirmation"
wait_match "Found: +0"
wait_match 'Current Drive and Path: +C:\\ *'
[ -e "$SANDBOX/c/work" ] && fail "the tree is still there"
[ -e "$SANDBOX/c/other/keep.txt" ] || fail "other/keep.txt is outside the tree and must stay"
click_on "[ Exit  ]"
wait_gone "Tree Delete Utility"
send M-F4
expect_exit 0
