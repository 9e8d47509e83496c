# Delete Files and Attributes on lists just below, at and above the list's growth steps, with
# odd names: every listed file is deleted or changed, nothing else, and the name holding a
# backslash is passed over, told once, and left as it was.
W=$SANDBOX/c/W

# The k-th odd name; names cycle through the kinds and carry k.
odd_name() {
  local k=$1
  case $((k % 9)) in
    0) printf ' sp ace %s ' "$k" ;;
    1) printf '.lead%s' "$k" ;;
    2) printf 'trail%s.' "$k" ;;
    3) printf "semi;%s'q\"%%.txt" "$k" ;;
    4) printf '[brk %s].txt' "$k" ;;
    5) printf 'caf\xc3\xa9%s' "$k" ;;
    6) printf 'cafe\xcc\x81%s' "$k" ;;
    7) printf 'case%s.txt' "$k" ;;
    8) printf 'CASE%s.txt' "$((k - 1))" ;;
  esac
}

make_files() {
  local k
  rm -rf "$W"
  mkdir -p "$W/sub dir"
  for ((k = 0; k < $1; k++)); do
    if ((k % 4 == 3)); then echo x >"$W/sub dir/$(odd_name "$k")"; else echo x >"$W/$(odd_name "$k")"; fi
  done
  echo b >"$W/back\\slash.txt"
}

# Files other than the one passed over, below C:\W.
listed_files() { find "$W" -type f ! -name 'back\\slash.txt' | wc -l; }

# The scan of C:\W has run: the one message told the name passed over, the count is the size.
scanned() {
  wait_for "1 name holding a backslash was passed over"
  send Enter
  wait_gone "Kesto Error"
  wait_match "Found: +$1\b"
}

left_alone() {
  [ -e "$W/back\\slash.txt" ] || fail "size $1: the name holding a backslash was acted on"
  getfattr -n user.DOSATTRIB "$W/back\\slash.txt" >/dev/null 2>&1 && fail "size $1: its attributes changed"
  getfattr -n user.DOSATTRIB "$W" >/dev/null 2>&1 && fail "size $1: C:\\W itself was changed"
  [ -d "$W/sub dir" ] || fail "size $1: a directory went"
}

kesto_start
restore_main
for size in 15 16 17 32 64; do
  make_files "$size"
  send M-f
  wait_for "Delete Files..."
  send d
  wait_for "File Delete Utility"
  send Tab
  send_text 'C:\W'
  send Enter
  scanned "$size"
  click_on "[Delete ]"
  wait_for "File Delete Confirmation"
  send Left Enter
  wait_gone "File Delete Confirmation"
  wait_match "Found: +0\b"
  screen | grep -qF "KESTO Warning Message" && fail "size $size: a warning came up"
  [ "$(listed_files)" -eq 0 ] || fail "size $size: $(listed_files) listed files were not deleted"
  left_alone "$size"
  click_on "[ Exit  ]"
  wait_gone "File Delete Utility"
done

for size in 16 32 64; do
  make_files "$size"
  send M-f
  wait_for "Attributes..."
  send a
  wait_for "File Attribute Utility"
  send Tab
  send_text 'C:\W'
  if [ "$size" = 16 ]; then
    # Hidden Set; the actions stay for later openings.
    click_on "[Options... ]"
    wait_for "File Attribute Preferences"
    click_on "( ) Set"
    wait_for "(*) Set"
    click_on "<  Ok   >"
    wait_gone "File Attribute Preferences"
  fi
  # Options... keeps the focus after its dialog: Ok is pressed with the mouse.
  click_on "  Ok   "
  scanned "$size"
  click_on "[Change ]"
  wait_match "Found: +0\b"
  screen | grep -qF "KESTO Warning Message" && fail "size $size: a warning came up"
  changed=0
  while IFS= read -r -d '' file; do
    [ "$(getfattr --only-values -n user.DOSATTRIB "$file" 2>/dev/null)" = 0x22 ] && changed=$((changed + 1))
  done < <(find "$W" -type f ! -name 'back\\slash.txt' -print0)
  [ "$changed" -eq "$size" ] || fail "size $size: $changed of $size files made hidden"
  left_alone "$size"
  click_on "[ Exit  ]"
  wait_gone "File Attribute Utility"
done
send M-F4
expect_exit 0
