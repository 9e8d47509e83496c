# Delete Files from the menu: the matching files listed, Delete confirmed with Ok, the files
# gone and the others kept.
mkdir -p "$SANDBOX/c/work/sub"
echo a >"$SANDBOX/c/work/a.txt"
echo b >"$SANDBOX/c/work/sub/b.txt"
echo x >"$SANDBOX/c/work/keep.dat"
kesto_start
restore_main
send M-f
wait_for "Delete Files..."
send d
wait_for "File Delete Utility"
send_text "*.TXT"
send Tab
send_text 'C:\work'
send Enter
wait_match "Found: +2"
wait_for 'C:\work\sub\b.txt'
wait_for 'C:\work\a.txt'
click_on "[Delete ]"
wait_for "File Delete Confirmation"
wait_for "Files in List Box are to be Deleted!"
# The focus starts on Cancel; Ok is left of it.
send Left Enter
wait_gone "File Delete Confirmation"
wait_match "Found: +0"
# The count is shown before its entry leaves the list: the last one may stand a moment longer.
wait_gone 'C:\work\a.txt'
[ -e "$SANDBOX/c/work/a.txt" ] && fail "a.txt was not deleted"
[ -e "$SANDBOX/c/work/sub/b.txt" ] && fail "sub/b.txt was not deleted"
[ -e "$SANDBOX/c/work/keep.dat" ] || fail "keep.dat does not match and must stay"
[ -d "$SANDBOX/c/work/sub" ] || fail "directories are never deleted"
click_on "[ Exit  ]"
wait_gone "File Delete Utility"
send M-F4
expect_exit 0
