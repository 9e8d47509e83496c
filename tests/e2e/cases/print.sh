# Print to a FIFO whose reader holds it open and never reads, with a listing larger than the
# FIFO holds: Print returns at once, Exit closes the tool, and Alt+F4 then ends the program at
# once.
mkdir -p "$SANDBOX/c/work"
long=$(printf 'N%.0s' $(seq 60))
for i in $(seq 1000 2199); do : >"$SANDBOX/c/work/$long$i.txt"; done
mkfifo "$SANDBOX/fifo"
sleep 600 <>"$SANDBOX/fifo" &
reader=$!
trap 'status=$?; kill "$reader" 2>/dev/null; end_case $status' EXIT
kesto_start KESTO_PRINTER="$SANDBOX/fifo"
restore_main
search_files '*.TXT' 'C:\work'
wait_match "Found: +1200" 20
click_on "Print"
wait_match "Found: +1200"
click_on "Exit"
wait_gone "File Search Utility"
send M-F4
expect_exit 0
