# shellcheck shell=bash
# An end-to-end case (tests/e2e/run) for an installed program: F1 in the main window shows
# the help, read from the library the program found for itself.
kesto_start
restore_main
send F1
wait_for "Help for Kesto"
wait_for "file and disk utility"
send Escape
wait_gone "Help for Kesto"
send M-F4
expect_exit 0
