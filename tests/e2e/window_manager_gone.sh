#!/usr/bin/env bash
# The child lock of the real program once its window manager has crashed: openbox ended
# with kill -9 leaves its _NET_SUPPORTING_WM_CHECK on the root window, naming a window that
# is gone. Another program then resizes and moves the main window (while the program is
# stopped, so that the change surely happens); once the program runs again, the window is
# back at the screen's origin and screen-sized, as when no window manager runs. Quitting
# ends the program.
# Usage: window_manager_gone.sh <program folder> <resources> <shot prefix>
set -uo pipefail
program_dir=$1 resources=$2 shots=$3

needs="openbox xprop xwininfo"
. "$(dirname "$0")/xvfb.sh"
. "$(dirname "$0")/lock_session.sh"
. "$(dirname "$0")/choose.sh"
# lock_session.sh started openbox last.
openbox_pid=${pids##* }

start_program "$program_dir"
main=$(steady_window 'The Crayvex') || fail "the main window did not come up"
choose_cell 0 0 || fail "the picture chooser did not open"
wait_until none_shown Open || fail "the picture chooser did not close"
whole() { [ "$(geometry "$main")" = "X=0 Y=0 WIDTH=1024 HEIGHT=768" ]; }
wait_until whole || fail "the main window does not cover the screen: $(geometry "$main")"

kill -9 "$openbox_pid"
wait "$openbox_pid" 2>/dev/null
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' ||
    fail "openbox took its property with it: nothing left to mistake"
wait_until still_shown "$main" || fail "the main window was not shown again"

# changed WHAT MADE COMMAND...: with the program stopped, the command until MADE shows it
# made; then the program runs again and puts the window back.
changed() {
    local what=$1 made=$2 start
    shift 2
    kill -STOP "$pid"
    "$@"
    wait_until eval "$made" || { kill -CONT "$pid"; fail "$what: not made: $(geometry "$main")"; }
    start=$(date +%s%N)
    kill -CONT "$pid"
    wait_until whole || fail "$what: not mended: $(geometry "$main")"
    echo "$what: back in $((($(date +%s%N) - start) / 1000000)) ms"
}
changed "resized" '[ "$(geometry "$main")" = "X=0 Y=0 WIDTH=500 HEIGHT=400" ]' \
    xdotool windowsize "$main" 500 400
changed "moved and resized" '[ "$(geometry "$main")" = "X=100 Y=100 WIDTH=500 HEIGHT=400" ]' \
    eval 'xdotool windowsize "$main" 500 400 && xdotool windowmove "$main" 100 100'
changed "moved off the screen" '[ "$(geometry "$main")" = "X=700 Y=500 WIDTH=1024 HEIGHT=768" ]' \
    xdotool windowmove "$main" 700 500
import -window root "$shots-mended.png"

# ---- Quitting ends the program (the top left corner is the Quit button) ---------------
xdotool mousemove 0 0 click 1
wait_until is_shown Message || fail "Quit asked nothing"
message_button ok
wait_until ended "$pid" || fail "the program did not end"
wait "$pid"
! sanitizer_report "$work/crayvex.err" || fail "the program reported a fault"
echo "window manager gone: each change mended"
exit 0
