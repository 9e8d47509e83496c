# View inside tmux with an editor that cannot be started: its new window stays with the failure
# on it until a key is pressed, then the program is there again as it was.
mkdir -p "$SANDBOX/c/work"
echo a >"$SANDBOX/c/work/a.txt"

kesto_start DISPLAY= WAYLAND_DISPLAY= "KESTO_EDITOR=/no/such/editor -t"
restore_main
search_files '*.TXT' 'C:\work'
wait_for 'C:\work\a.txt'
click_on 'C:\work\a.txt'
click_on "View"
wait_for "/no/such/editor failed (exit status 127). Press a key to close this window."
sleep 1
screen | grep -qF "Press a key to close" || fail "the failure went away without a key"
send x
# The harness keeps ended panes on the screen; a plain tmux closes the window itself.
editor_window_ended() { tmx list-panes -t kesto -F '#{pane_dead}' | grep -qx 1; }
wait_until 5 editor_window_ended || fail "the key did not close the editor's window"
tmx kill-window -t kesto || fail "the editor's window could not be closed"
wait_for 'C:\work\a.txt'
wait_for "File Search Utility"
click_on "Exit"
wait_gone "File Search Utility"
send M-F4
expect_exit 0
