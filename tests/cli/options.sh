#!/usr/bin/env bash
# The options, answered before any terminal is opened: run without one (setsid, no standard
# input), each case's exit status, standard output and standard error.
#
#   options.sh <kesto binary> <version>
set -u
kesto=$1 version=$2
# shellcheck source=tests/cli/common.sh
source "$(dirname "$0")/common.sh"
sandbox=$work
export KESTO_DRIVES="C=$sandbox"
usage='Usage: kesto [--window | --terminal] [--scale N] [--help | --version]'
# No display unless a case sets one: the choice between window and terminal is the cases' own.
unset DISPLAY

# fail_run ARGS WHAT: a failure, with what the program wrote.
fail_run() {
  fail "kesto $1: $2"
  sed 's/^/     out: /' "$sandbox/out"
  sed 's/^/     err: /' "$sandbox/err"
}

# run ARGS...: the program without a terminal; sets status, out and err.
run() {
  setsid "$kesto" "$@" </dev/null >"$sandbox/out" 2>"$sandbox/err"
  status=$?
  out=$(cat "$sandbox/out")
  err=$(cat "$sandbox/err")
}

# Answers: status 0, the text on standard output, nothing on standard error.
for args in "--help" "--help --version" "--help --help"; do
  # shellcheck disable=SC2086
  run $args
  [ "$status" -eq 0 ] && [ -z "$err" ] && [ "$(head -n 1 "$sandbox/out")" = "$usage" ] ||
    fail_run "$args" "status $status, expected 0 with the usage first"
  for word in KESTO_DRIVES KESTO_PRINTER KESTO_EDITOR VISUAL EDITOR TERM DISPLAY "Exit status" \
    "Alt+F4" "whole machine" --window --terminal --scale KESTO_SCALE; do
    grep -qF -- "$word" "$sandbox/out" || fail_run "$args" "the help does not mention $word"
  done
  [ "$(awk 'length > 79' "$sandbox/out")" = "" ] || fail_run "$args" "a line is wider than 79 columns"
done
for args in "--version" "--version --help" "--window --version" "--terminal --terminal --version"; do
  # shellcheck disable=SC2086
  run $args
  [ "$status" -eq 0 ] && [ -z "$err" ] && [ "$out" = "kesto $version" ] ||
    fail_run "$args" "status $status, expected 0 and the one line 'kesto $version'"
done

# Refusals: status 2, nothing on standard output, the error and the usage on standard error.
check_refused() {
  local shown=$1 expected=$2
  shift 2
  run "$@"
  [ "$status" -eq 2 ] && [ -z "$out" ] && [ "$err" = "kesto: $expected"$'\n'"$usage" ] ||
    fail_run "$shown" "status $status, expected 2 with: kesto: $expected"
}
check_refused "--bogus" "unknown option '--bogus'" --bogus
check_refused "-h" "unknown option '-h'" -h
check_refused "--help=all" "unknown option '--help=all'" --help=all
check_refused "C:\\" "unexpected argument 'C:\\'" 'C:\'
check_refused "-" "unexpected argument '-'" -
check_refused "--help extra" "unexpected argument 'extra'" --help extra
check_refused "--version --bogus" "unknown option '--bogus'" --version --bogus
check_refused "--window --terminal" "'--window' and '--terminal' exclude each other" --window --terminal
check_refused "--terminal --help --window" "'--window' and '--terminal' exclude each other" \
  --terminal --help --window
check_refused "--window=yes" "unknown option '--window=yes'" --window=yes
for scale in 0 5 2x -1 ""; do
  check_refused "--scale '$scale'" "'--scale' takes 1, 2, 3 or 4" --scale "$scale"
done
check_refused "--scale" "'--scale' takes 1, 2, 3 or 4" --scale
# Control characters of an argument never reach the terminal that shows the error.
check_refused "ESC" "unexpected argument '?[2J?'" $'\e[2J\a'

# An answer that cannot be written is a failure.
if [ -w /dev/full ]; then
  "$kesto" --help >/dev/full 2>"$sandbox/err"
  status=$?
  [ "$status" -eq 1 ] && grep -q "cannot write" "$sandbox/err" ||
    { : >"$sandbox/out"; fail_run "--help >/dev/full" "status $status, expected 1 with a message"; }
fi

# Without options and without a display the program runs in the terminal: here it finds none.
run
[ "$status" -eq 1 ] && [[ "$err" == "kesto: cannot use the terminal"* ]] ||
  fail_run "(no arguments)" "status $status, expected 1: no terminal"
run --terminal
[ "$status" -eq 1 ] && [[ "$err" == "kesto: cannot use the terminal"* ]] ||
  fail_run "--terminal" "status $status, expected 1: no terminal"

# The window: asked for without a display, or on a display that does not answer, it says why.
# (The window itself is tried on a real display by the window tests.)
run --window
[ "$status" -eq 1 ] && [ "$err" = "kesto: cannot open the window: DISPLAY is not set" ] ||
  fail_run "--window" "status $status, expected 1: DISPLAY is not set"
DISPLAY=:4094 run --window
[ "$status" -eq 1 ] && [ "$err" = "kesto: cannot open the window: cannot connect to the display :4094" ] ||
  fail_run "DISPLAY=:4094 --window" "status $status, expected 1: cannot connect"
DISPLAY=:4094 run --window --scale 2
[ "$status" -eq 1 ] && [ "$err" = "kesto: cannot open the window: cannot connect to the display :4094" ] ||
  fail_run "DISPLAY=:4094 --window --scale 2" "status $status, expected 1: cannot connect"
# A scale from the environment that is none is said before the window is tried.
DISPLAY=:4094 KESTO_SCALE=9 run --window
[ "$status" -eq 2 ] && [ "$err" = "kesto: KESTO_SCALE must be 1, 2, 3 or 4" ] ||
  fail_run "KESTO_SCALE=9 --window" "status $status, expected 2: KESTO_SCALE must be 1, 2, 3 or 4"
# Started from the desktop (a display, no terminal on standard input) the window is tried
# first, then the terminal; with --terminal the display is not touched.
DISPLAY=:4094 run
[ "$status" -eq 1 ] && [[ "$err" == "kesto: cannot open the window: "*$'\n'"kesto: cannot use the terminal"* ]] ||
  fail_run "DISPLAY=:4094 (no arguments)" "status $status, expected 1: the window, then the terminal"
DISPLAY=:4094 run --terminal
[ "$status" -eq 1 ] && [[ "$err" == "kesto: cannot use the terminal"* ]] ||
  fail_run "DISPLAY=:4094 --terminal" "status $status, expected 1: the terminal only"

finish options
