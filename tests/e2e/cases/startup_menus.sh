# The restored main window: each menu of the bar opens with its commands, About opens and
# closes with OK, Help Index shows the index and Esc goes back; Alt+F4 ends with status 0.
kesto_start
restore_main

send M-f
wait_for "Text Search..."
for item in "File Search..." "Delete Files..." "Attributes..."; do
  screen | grep -qF "$item" || fail "the File menu has no $item"
done
send Right
wait_for "Statistics..."
screen | grep -qF "Delete Tree..." || fail "the Disk menu has no Delete Tree..."
send Right
wait_for "Help Index..."
for item in "Help For Help..." "Extended Help..." "Keys Help..." "About..."; do
  screen | grep -qF "$item" || fail "the Help menu has no $item"
done
send Escape
wait_gone "Help Index..."

send M-h a
wait_for "About KESTO"
wait_for "Version 1.3"
send Enter
wait_gone "About KESTO"

send M-h i
wait_for "Help for Kesto"
wait_for "Help topics:"
send Escape
wait_gone "Help for Kesto"
wait_match "File +Disk +Help"

send M-F4
expect_exit 0
