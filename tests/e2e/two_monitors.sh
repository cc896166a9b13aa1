#!/usr/bin/env bash
# The real program on a screen of two monitors side by side, under openbox, the primary one
# on the side given ("right": a laptop on the left and the primary screen on its right):
#  - the main window fills the primary monitor and the pointer cannot leave it;
#  - with "left", another program moves the main window to the other monitor, and it comes
#    back;
#  - the chooser, a question and the About box open in the middle of the primary monitor;
#  - a drawing is chosen and coloured there, and quitting through the program's own button
#    stores the colouring and ends the program.
# Usage: two_monitors.sh <program folder> <desk_window> <canvas_areas> <resources> <shot prefix>
#        left|right
set -uo pipefail
program_dir=$1 desk=$2 areas=$3 resources=$4 shots=$5 side=$6

needs="openbox xprop wmctrl xrandr"
xvfb_screen=2048x768x24
. "$(dirname "$0")/xvfb.sh"
. "$(dirname "$0")/own_windows.sh"
two_monitors "$side" || { echo "FAIL: no two monitors: $(xrandr --listmonitors)"; exit 1; }
. "$(dirname "$0")/lock_session.sh"
. "$(dirname "$0")/choose.sh"

start_program "$program_dir"
main=$(steady_window 'The Crayvex') || fail "the main window did not come up"
chooser=$(steady_window Open) || fail "the picture chooser did not open"

if [ "$side" = left ]; then
    # Moved while the program is stopped, so that the move surely happens and is seen.
    kill -STOP "$pid"
    wmctrl -i -r "$(printf '0x%x' "$main")" -b remove,fullscreen
    wmctrl -i -r "$(printf '0x%x' "$main")" -e "0,$ox,0,1024,768"
    moved() { [ "$(geometry "$main")" = "X=$ox Y=0 WIDTH=1024 HEIGHT=768" ]; }
    wait_until moved || { kill -CONT "$pid"; fail "the main window was not moved: $(main_seen)"; }
    start=$(date +%s%N)
    kill -CONT "$pid"
    wait_until main_back || fail "moved to the other monitor, not back: $(main_seen)"
    echo "moved to the other monitor: back in $((($(date +%s%N) - start) / 1000000)) ms"
fi
wait_until main_back || fail "the main window does not fill the primary monitor: $(main_seen)"
centred_on_monitor "$chooser" || fail "the chooser lies at $(geometry "$chooser")"
# The pointer stays on the program's monitor, once the program holds it.
pointer_kept() {
    xdotool mousemove $((ox + 512)) 384
    eval "$(xdotool getmouselocation --shell)"
    [ "$X" -ge "$mx" ] && [ "$X" -lt $((mx + 1024)) ]
}
wait_until pointer_kept || fail "the pointer reached $X,$Y"
import -window root "$shots-chooser.png"
echo "the main window fills the primary monitor, the pointer stays there, the chooser in its middle"

choose_cell 0 0 || fail "the chooser chose nothing"
prog=$work/program
. "$(dirname "$0")/colouring.sh"
# A stroke of the crayon across the drawing's area, in black, the colour at start.
x0=$((mx + left + ax - d)) y0=$((top + ay))
xdotool mousemove $((mx + crayon_x)) 50 click 1
xdotool mousemove "$x0" "$y0" mousedown 1 mousemove $((x0 + d)) "$y0" \
    mousemove $((x0 + 2 * d)) "$y0" mouseup 1
# stroked FILE X Y: the crayon's grain darkens the stroke's band, centred at that point.
stroked() {
    [ -f "$1" ] && [ "$(convert "$1" -crop "$((2 * d))x7+$(($2 - d))+$(($3 - 3))" -colorspace gray \
        -format '%[fx:int(100*mean)]' info:)" -lt 80 ]
}
coloured_on_screen() {
    import -window root "$work/now.png"
    stroked "$work/now.png" $((mx + left + ax)) $((top + ay))
}
wait_until coloured_on_screen || fail "the stroke coloured nothing"
import -window root "$shots-coloured.png"
echo "a drawing chosen and coloured on the primary monitor"

open_message
centred_on_monitor "$message" || fail "the question lies at $(geometry "$message")"
import -window root "$shots-question.png"
message_button cancel
wait_until closed "$message" || fail "Cancel did not close the question"
open_about
centred_on_monitor "$about" || fail "the About box lies at $(geometry "$about")"
import -window root "$shots-about.png"
close_about
wait_until main_back || fail "after the About box: $(main_seen)"
echo "a question and the About box in the middle of the primary monitor"

quit_through_button
stroked "$stored" "$ax" "$ay" || fail "the colouring was not stored"
echo "quit through its button: the colouring stored, the program ended"
exit 0
