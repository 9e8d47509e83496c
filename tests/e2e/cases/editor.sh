# View outside tmux and a graphical session: the editor gets the terminal in the shell's modes
# while it runs, and the program takes it back and draws its screen again.
mkdir -p "$SANDBOX/c/work"
echo a >"$SANDBOX/c/work/a.txt"
cat >"$SANDBOX/editor" <<'SCRIPT'
#!/bin/sh
stty -a | grep -q -- -icanon && echo "the terminal is still raw"
echo "editing $1"
read -r answer
SCRIPT
chmod +x "$SANDBOX/editor"

kesto_start TMUX= DISPLAY= WAYLAND_DISPLAY= "KESTO_EDITOR=$SANDBOX/editor"
restore_main
search_files '*.TXT' 'C:\work'
wait_for 'C:\work\a.txt'
click_on 'C:\work\a.txt'
click_on "View"
wait_for "editing $SANDBOX/c/work/a.txt"
screen | grep -qF "still raw" && fail "the editor got the terminal in raw mode"
wait_state "alternate=0 mouse=000 cursor=1"
send_text "done"
send Enter
wait_for "File Search Utility"
wait_for 'C:\work\a.txt'
# The cursor stands on the View button, which has the focus again.
wait_state "alternate=1 mouse=111 cursor=1"
click_on "Exit"
wait_gone "File Search Utility"
send M-F4
expect_exit 0
