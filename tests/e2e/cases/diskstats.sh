# Disk Statistics from the menu: Ok walks the directory and shows its figures.
mkdir -p "$SANDBOX/c/work/sub/deeper"
printf 'a' >"$SANDBOX/c/work/a.txt"
printf 'b' >"$SANDBOX/c/work/sub/b.txt"
printf 'c' >"$SANDBOX/c/work/sub/deeper/c.txt"
kesto_start
restore_main
send M-d
wait_for "Statistics..."
send s
wait_for "Disk Statistics"
wait_match "[0-9,]+ bytes Total Disk Capacity"
wait_match "[0-9,]+ bytes Available on Disk"
send Tab
send_text 'C:\work'
send Enter
wait_match " 1 files"
wait_match " 2 subdirectory files"
wait_match " 2 Subdirectories"
# From the File Specification field: the path, Ok, then Exit.
send Tab Tab Tab Enter
wait_gone "Disk Statistics"
send M-F4
expect_exit 0
