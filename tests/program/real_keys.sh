#!/usr/bin/env bash
# real_keys.sh PROGRAM: starts the program on an empty folder and a display of its own, and with real key
# presses saves an employee, an account and a voucher, previews a report and leaves through the exit screen.
set -euo pipefail
export LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb QT_IM_MODULE=compose

scratch=$(mktemp -d)
office=$scratch/office
mkdir "$office"
export XDG_RUNTIME_DIR=$scratch
trap 'kill $(jobs -p) 2>/dev/null || true; wait; rm -rf "$scratch"' EXIT

# Repeats a command until it succeeds. The limit only ends a run that has failed.
await() {
    local limit=$((SECONDS + 120))
    until "$@" >/dev/null 2>&1; do
        if ((SECONDS > limit)); then
            echo "gave up waiting for: $*" >&2
            xdotool search --onlyvisible --name . getwindowname %@ >&2
            exit 1
        fi
        sleep 0.05
    done
}

# There is no window manager to hand the keyboard to a window.
focus() { xdotool search --onlyvisible --name "$1" windowfocus; }
hidden() { ! xdotool search --onlyvisible --name "$1"; }
ended() { ! kill -0 "$1"; }
employees() { sqlite3 -readonly "$office/data/semox.db" 'SELECT salesno, salesname FROM SALES'; }
saved() { [[ $(employees) == 'E001|Amy Lin' ]]; }
accounts() { [[ $(sqlite3 -readonly "$office/data/semox.db" 'SELECT itemno, itemname FROM COSTI') == '4100|Fund' ]]; }
# Line numbers are stored in tenths and amounts in hundredths.
booked() {
    local line='SELECT tradeno, line_no, itemno, rem, tprice FROM CASHI'
    [[ $(sqlite3 -readonly "$office/data/semox.db" "$line") == 'C00001|10|4100|fund|25000' ]]
}

# menu PAD KEY...: opens that pad, counted from 1, moves from its first bar with the keys, and chooses.
menu() {
    await focus ^福委會管理系統
    xdotool key Alt_L
    for ((pad = 1; pad < $1; ++pad)); do xdotool key Right; done
    xdotool key Down "${@:2}" Return
}

# The server picks a free display and names it once it is ready. Without -r a key that a busy machine
# releases late would repeat.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset -r 3>"$scratch/display" &
await grep -q . "$scratch/display"
DISPLAY=:$(<"$scratch/display")
export DISPLAY

"$1" "$office" &
program=$!

menu 5 # 員工資料建立
xdotool key alt+a e 0 0 1 Return type 'Amy Lin'
xdotool key alt+s
await saved
await focus ^選擇視窗
xdotool key alt+n
await hidden ^選擇視窗

menu 8 # 費用科目建立系統
xdotool key alt+e type 4100
xdotool key Tab type Fund
xdotool key alt+s
await accounts
await focus ^訊息視窗
xdotool key Return
await hidden ^訊息視窗
await focus ^福委會管理系統
xdotool key alt+c

menu 8 Down # 收入支出傳票建立
xdotool key alt+a Return Return Return Return type 4100
xdotool key Return type fund
xdotool key Return type 250
xdotool key Return alt+s
await booked
await focus ^選擇視窗
xdotool key alt+n
await hidden ^選擇視窗
await focus ^福委會管理系統
xdotool key alt+c

menu 6 Down # 員工基本資料表
xdotool key alt+v
await focus '^螢幕預視 員工'
xdotool key Escape
await hidden ^螢幕預視
await focus ^福委會管理系統
xdotool key alt+h

menu 9 Up # 結束系統作業
await focus ^結束系統
xdotool key alt+y
await ended "$program"
wait "$program"
saved
