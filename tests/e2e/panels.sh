#!/usr/bin/env bash
# Stacking of the real program under a desktop's window manager with its panel: xfwm4 with
# xfce4-panel, or icewm with its taskbar (which replace openbox, as a window manager replaced
# while the program runs does). Once the program has started, after "above" is taken away
# from its main window, after the window manager is replaced by a new one, and after a
# question, the About box, a page window, the options window and the save dialog were shown,
# no pixel of the panel shows over the program in a screenshot and the lock is whole, nor
# while the picture chooser, the question, the About box, the page window, the options window
# and the save dialog with its file type list show ("above" taken away meanwhile too); they
# keep the keyboard, and a password typed into the options window shows there; quitting ends
# the program.
# Usage: panels.sh <program folder> <desk_window> <resources> <shot prefix> xfwm4|icewm
set -uo pipefail
program_dir=$1 desk=$2 resources=$3 shots=$4 wm=$5

case $wm in
xfwm4) needs="openbox xprop wmctrl xfwm4 xfce4-panel dbus-run-session" ;;
*) needs="openbox xprop wmctrl icewm" ;;
esac
. "$(dirname "$0")/xvfb.sh"
. "$(dirname "$0")/own_windows.sh"
. "$(dirname "$0")/lock_session.sh"
. "$(dirname "$0")/choose.sh"
export NO_AT_BRIDGE=1

wm_window() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*window id # //p'; }
# start_wm: a new instance of the window manager replaces the running one; waits until it
# has named itself and answers requests.
start_wm() {
    local before n
    before=$(wm_window)
    case $wm in
    xfwm4) xfwm4 --replace >>"$work/wm.log" 2>&1 & ;;
    *) icewm --replace >>"$work/wm.log" 2>&1 & ;;
    esac
    pids="$pids $!"
    wait_until eval '[ -n "$(wm_window)" ] && [ "$(wm_window)" != "$before" ]' ||
        fail "$wm did not start"
    n=$(desktop_count)
    wait_until eval 'xdotool set_num_desktops $((n + 1)); [ "$(desktop_count)" = $((n + 1)) ]' ||
        fail "$wm did not answer"
    wait_until eval 'xdotool set_num_desktops $n; [ "$(desktop_count)" = "$n" ]' ||
        fail "$wm did not answer"
}
if [ "$wm" = xfwm4 ]; then
    # The panel, and the window manager's settings, on a message bus of their own, which
    # ends when this script closes the pipe.
    mkfifo "$work/bus"
    dbus-run-session -- sh -c 'echo "$DBUS_SESSION_BUS_ADDRESS" >"$1/bus.address.new" &&
        mv "$1/bus.address.new" "$1/bus.address" && xfce4-panel >"$1/panel.log" 2>&1 &
        exec cat "$1/bus" >/dev/null' sh "$work" &
    exec 7>"$work/bus"
    wait_until test -s "$work/bus.address" || fail "no message bus"
    DBUS_SESSION_BUS_ADDRESS=$(cat "$work/bus.address")
    export DBUS_SESSION_BUS_ADDRESS
fi
start_wm

# The panel: a window of its kind along an edge of the screen, its id in $panel and its
# place in $strip.
panel_now() {
    for panel in $(case $wm in xfwm4) xdotool search --onlyvisible --classname '^xfce4-panel$' ;;
        *) xdotool search --onlyvisible --class '^TaskBar$' ;; esac 2>/dev/null); do
        eval "$(geometry "$panel")"
        [ "$WIDTH" = 1024 ] && [ "$HEIGHT" -ge 16 ] && [ "$HEIGHT" -le 64 ] &&
            strip=${WIDTH}x$HEIGHT+$X+$Y && return 0
    done
    return 1
}
wait_until panel_now || fail "no panel"
wait_until placed "$panel" || fail "the panel did not settle"
panel_now
# Drawn once its strip shows its buttons and text.
panel_drawn() {
    import -window root "$shots-panel.png"
    [ "$(convert "$shots-panel.png" -crop "$strip" +repage -format %k info:)" -gt 10 ]
}
wait_until panel_drawn || fail "the panel was not drawn"
# Its own colour: the commonest in its strip.
colour=$(convert "$shots-panel.png" -crop "$strip" +repage -format %c histogram:info:- |
    sort -rn | head -n 1 | grep -o '#[0-9A-F]\{6\}')
[ -n "$colour" ] || fail "the panel has no colour"
# panel_pixels FILE: how many pixels of the panel's colour its strip shows.
panel_pixels() {
    convert "$1" -crop "$strip" +repage -fill black +opaque "$colour" -fill white -opaque "$colour" \
        -format '%[fx:int(w*h*mean+0.5)]' info:
}
limit=$(($(panel_pixels "$shots-panel.png") / 100))
clear_of_panel() {
    import -window root "$work/now.png"
    [ "$(panel_pixels "$work/now.png")" -le "$limit" ]
}

stacking_top() { printf '%d' "$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*[ ,] *//')"; }
lock_whole() { main_back && [ "$(stacking_top)" = "$main" ] && clear_of_panel; }
# whole_after WHAT START SHOT: the lock whole and no panel over the program; how long it took.
whole_after() {
    wait_until lock_whole || fail "$1: $(main_seen), on top: $(stacking_top), panel pixels:" \
        "$(panel_pixels "$work/now.png")"
    cp "$work/now.png" "$3"
    echo "$1: the lock whole, no panel over it, in $((($(date +%s%N) - $2) / 1000000)) ms"
}
# clear_while_shown WHAT ID SHOT: while one of the program's own windows (ID) is up, no panel
# shows over the program; how much of it showed at first.
clear_while_shown() {
    import -window root "$3"
    local first shown_id=$2
    first=$(panel_pixels "$3")
    wait_until eval 'still_shown "$shown_id" && clear_of_panel' ||
        fail "$1: $(panel_pixels "$work/now.png") pixels of the panel over the program" \
            "(of $(panel_pixels "$shots-panel.png")), $(main_seen)"
    still_shown "$shown_id" || fail "$1: closed before the panel went"
    cp "$work/now.png" "$3"
    echo "$1: no panel over the program ($first pixels of it at first)"
}

start_program "$program_dir"
main=$(steady_window 'The Crayvex') || fail "the main window did not come up"
chooser=$(steady_window Open) || fail "the picture chooser did not open"
clear_while_shown "the picture chooser" "$chooser" "$shots-chooser.png"
choose_cell 0 0 || fail "the picture chooser did not open"
whole_after "a drawing chosen" "$(date +%s%N)" "$shots-chosen.png"

start=$(date +%s%N)
wmctrl -i -r "$(printf '0x%x' "$main")" -b remove,above
whole_after "above removed" "$start" "$shots-above-removed.png"

start=$(date +%s%N)
start_wm
whole_after "$wm replaced by a new $wm" "$start" "$shots-replaced.png"

open_message
clear_while_shown "a question" "$message" "$shots-question.png"
wmctrl -i -r "$(printf '0x%x' "$main")" -b remove,above
clear_while_shown "a question, above removed" "$message" "$shots-question-above-removed.png"
wait_until is_active "$message" || fail "the question lost the keyboard"
message_button cancel
wait_until closed "$message" || fail "Cancel did not close the question"
whole_after "the question answered" "$(date +%s%N)" "$shots-question-answered.png"

open_about
clear_while_shown "the About box" "$about" "$shots-about.png"
close_about
whole_after "the About box closed" "$(date +%s%N)" "$shots-about-closed.png"

# The About box's Help link: the page window over it; the About box goes with it.
open_about
xdotool mousemove $((AX + 470)) $((AY + 376)) click 1
page=$(steady_window 'The Crayvex - Help for parents') || fail "no page window"
clear_while_shown "a page window over the About box" "$page" "$shots-page.png"
eval "$(geometry "$page")"
xdotool mousemove $((X + WIDTH - 30)) $((Y + HEIGHT - 14)) click 1 # its Close button
wait_until closed "$page" || fail "Close did not close the page window"
wait_until closed "$about" || fail "the About box stayed after its page"
whole_after "the page window closed" "$(date +%s%N)" "$shots-page-closed.png"

# The options window, and a password typed into it: the field shows what was typed. Its
# Cancel stores nothing.
click_bar 4
wait_until is_shown Message || fail "the options button asked nothing"
message_button ok
options=$(steady_window Options) || fail "no options window"
clear_while_shown "the options window" "$options" "$shots-options.png"
eval "$(geometry "$options")"
# typed: the field shows the five dots of what was typed: more dark pixels than its text
# cursor has.
field=260x16+$((X + 38))+$((Y + 220))
typed() {
    import -window root "$work/now.png" &&
        [ "$(convert "$work/now.png" -crop "$field" +repage -colorspace gray -threshold 40% \
            -negate -format '%[fx:int(w*h*mean+0.5)]' info:)" -gt 60 ]
}
typed && fail "the password field shows dots before anything was typed"
xdotool mousemove $((X + 22)) $((Y + 143)) click 1 # "Use parental password"
xdotool mousemove $((X + 167)) $((Y + 227)) click 1
# Another program moves the keyboard to the main window: it comes back to the options.
xdotool windowfocus "$main"
wait_until is_active "$options" || fail "the keyboard did not come back to the options window"
xdotool type --delay 40 tulip
wait_until typed || fail "what was typed into the password field does not show"
cp "$work/now.png" "$shots-options-typed.png"
clear_while_shown "the options window, a password typed" "$options" "$shots-options-typed.png"
xdotool mousemove $((X + 3360 / 15 + 20)) $((Y + 6000 / 15 + 8)) click 1 # Cancel
wait_until closed "$options" || fail "Cancel did not close the options window"
whole_after "the options window cancelled" "$(date +%s%N)" "$shots-options-closed.png"

# The save button's file dialog, one of Qt's; its Cancel button at the bottom right.
click_bar 1
wait_until is_shown Message || fail "the save button asked nothing"
message_button ok
dialog=$(steady_window 'Save current picture as\.\.\.') || fail "no save dialog"
clear_while_shown "the save dialog" "$dialog" "$shots-save-dialog.png"
wait_until is_active "$dialog" || fail "the save dialog does not have the keyboard"
eval "$(geometry "$dialog")"
# Its list of file types pops up over it and stays in front while "above" is taken away
# from the main window; a click on its entry closes it, and the dialog has the keyboard.
program_windows() { xdotool search --onlyvisible --classname '^crayvex$' 2>/dev/null | sort; }
before=$(program_windows)
list_now() { list=$(comm -13 <(echo "$before") <(program_windows)) && [ -n "$list" ]; }
xdotool mousemove $((X + 200)) $((Y + HEIGHT - 27)) click 1
wait_until list_now || fail "the file type list did not pop up"
wmctrl -i -r "$(printf '0x%x' "$main")" -b remove,above
clear_while_shown "the save dialog's file type list, above removed" "$list" "$shots-type-list.png"
in_front "$list" || fail "the file type list is not in front"
eval "$(geometry "$list")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1
wait_until closed "$list" || fail "a click on its entry did not close the file type list"
eval "$(geometry "$dialog")"
still_shown "$dialog" && wait_until is_active "$dialog" || fail "the save dialog lost the keyboard"
xdotool mousemove $((X + WIDTH - 51)) $((Y + HEIGHT - 27)) click 1
wait_until closed "$dialog" || fail "Cancel did not close the save dialog"
whole_after "the save dialog cancelled" "$(date +%s%N)" "$shots-save-cancelled.png"

quit_through_button
echo "under $wm with its panel: no panel over the program, the lock whole"
exit 0
