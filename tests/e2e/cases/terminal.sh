# The terminal is given back when the program is ended by a signal: no alternate screen, no
# mouse reports, the cursor shown; and the program ends with the signal's status.
kesto_start
wait_for "Kesto - v1.3"
wait_state "alternate=1 mouse=111 cursor=0"
kill -TERM "$(kesto_pid)"
expect_exit 143
[ "$(terminal_state)" = "alternate=0 mouse=000 cursor=1" ] ||
  fail "after SIGTERM: $(terminal_state)"
