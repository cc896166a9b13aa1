#!/usr/bin/env bash
# The program's own windows against another program that moves them (here xdotool), on two
# monitors side by side under openbox, the primary one on the right: the options window,
# the About box, a page window and a question are each moved to the other monitor, pushed
# partly off the screen and shrunk. Each change is made while the program is stopped, so
# that it surely happens, and seen made; once the program runs again, the window is back
# whole on the primary monitor at its own size, and the main window and the lock are whole.
# Usage: kept_windows.sh <program folder> <desk_window> <resources> <shot prefix>
set -uo pipefail
program_dir=$1 desk=$2 resources=$3 shots=$4

needs="openbox xprop wmctrl xrandr"
xvfb_screen=2048x768x24
. "$(dirname "$0")/xvfb.sh"
. "$(dirname "$0")/own_windows.sh"
two_monitors right || { echo "FAIL: no two monitors: $(xrandr --listmonitors)"; exit 1; }
. "$(dirname "$0")/lock_session.sh"
. "$(dirname "$0")/choose.sh"

start_program "$program_dir"
main=$(steady_window 'The Crayvex') || fail "the main window did not come up"
choose_cell 0 0 || fail "the picture chooser did not open"
wait_until main_back || fail "the program started: $(main_seen)"

size() { geometry "$1" | sed 's/.*WIDTH=\([0-9]*\) HEIGHT=\([0-9]*\)/\1x\2/'; }
# kept WHAT ID: the window moved to the other monitor, pushed past the primary one's bottom
# right corner, and shrunk, each undone.
kept() {
    local what=$1 id=$2 own change start
    own=$(size "$id")
    back() { still_shown "$id" && whole_on_monitor "$id" && [ "$(size "$id")" = "$own" ]; }
    for change in "windowmove $id $((ox + 100)) 100" "windowmove $id $((mx + 700)) 600" \
        "windowsize $id 200 100"; do
        kill -STOP "$pid"
        xdotool $change
        made() { ! back; }
        wait_until made || { kill -CONT "$pid"; fail "$what, $change: the change was not made"; }
        start=$(date +%s%N)
        kill -CONT "$pid"
        wait_until back || fail "$what, $change: not back: $(geometry "$id")"
        echo "$what, ${change%% *}: back whole in $((($(date +%s%N) - start) / 1000000)) ms"
    done
    wait_until main_back || fail "$what: $(main_seen)"
}

# ---- A question ------------------------------------------------------------------------
open_message
kept "the quit question" "$message"
import -window root "$shots-question.png"
message_button cancel
wait_until closed "$message" || fail "Cancel did not close the question"

# ---- The About box and its help page ----------------------------------------------------
open_about
kept "the About box" "$about"
import -window root "$shots-about.png"
eval "$(geometry "$about")"
xdotool mousemove $((X + 470)) $((Y + 376)) click 1 # Help
page=$(steady_window 'The Crayvex - Help for parents') || fail "no help page"
kept "the help page" "$page"
import -window root "$shots-page.png"
eval "$(geometry "$page")"
xdotool mousemove $((X + WIDTH - 30)) $((Y + HEIGHT - 14)) click 1 # its Close button
wait_until closed "$page" || fail "Close did not close the help page"

# ---- The options window ----------------------------------------------------------------
click_bar 4
wait_until is_shown Message || fail "the options button asked nothing"
message_button ok
options=$(steady_window Options) || fail "no options window"
kept "the options window" "$options"
import -window root "$shots-options.png"
eval "$(geometry "$options")"
xdotool mousemove $((X + 4080 / 15 + 20)) $((Y + 6000 / 15 + 8)) click 1 # Continue
wait_until closed "$options" || fail "Continue did not close the options window"
wait_until main_back || fail "the options saved: $(main_seen)"

# ---- Quitting ends the program ---------------------------------------------------------
quit_through_button
echo "each window of the program moved by another program: back whole"
exit 0
