# Sourced by the real-window tests of where the program's windows lie, before lock_session.sh
# (its helpers are called, not needed at once) and with $desk (the desk_window helper) set:
# the program's monitor, its function bar, its About box and the lock.
mx=0 ox=0 # the program's monitor's left edge, and the other one's

# two_monitors left|right: the screen (2048 x 768) split into two monitors of 1024 x 768 side
# by side, the primary one on that side; sets mx and ox. Made before a window manager starts.
two_monitors() {
    local primary=LEFT other=RIGHT
    if [ "$1" = right ]; then
        mx=1024 ox=0 primary=RIGHT other=LEFT
    else
        mx=0 ox=1024
    fi
    xrandr --setmonitor "*$primary" "1024/270x768/203+$mx+0" screen \
        --setmonitor "$other" "1024/270x768/203+$ox+0" none >/dev/null &&
        xrandr --listmonitors | grep -q "\*$primary 1024/270x768/203+$mx+0"
}

# whole_on_monitor ID: the window lies whole on the program's monitor.
whole_on_monitor() {
    eval "$(geometry "$1")"
    [ "$X" -ge "$mx" ] && [ "$Y" -ge 0 ] && [ $((X + WIDTH)) -le $((mx + 1024)) ] &&
        [ $((Y + HEIGHT)) -le 768 ]
}
# centred_on_monitor ID: whole there, its middle within two pixels of the monitor's.
centred_on_monitor() {
    whole_on_monitor "$1" || return 1
    local dx=$((2 * X + WIDTH - 2 * mx - 1024)) dy=$((2 * Y + HEIGHT - 768))
    [ "${dx#-}" -le 4 ] && [ "${dy#-}" -le 4 ]
}

grabs_held() { [ "$("$desk" grabs)" = "pointer=held keyboard=held" ]; }
# main_back: the main window ($main) fills the program's monitor, full-screen, with both
# grabs held.
main_back() {
    [ "$(geometry "$main")" = "X=$mx Y=0 WIDTH=1024 HEIGHT=768" ] && full_screen "$main" && grabs_held
}
main_seen() { echo "the main window at $(geometry "$main"), $(xprop -id "$main" _NET_WM_STATE), $("$desk" grabs)"; }

# click_bar N: a click on the function bar's button N (from the left: quit, save, print,
# About, options).
click_bar() {
    local i x=$mx
    for ((i = 0; i < $1; i++)); do x=$((x + $(size_of w "design/pFunc$i"))); done
    xdotool mousemove $((x + $(size_of w "design/pFunc$1") / 2)) $(($(size_of h design/pFunc0) / 2)) click 1
}

# settled ID: taken in by the window manager and standing still.
settled() { wait_until managed "$1" && wait_until placed "$1"; }
# open_message: the quit button's question up; its id in $message.
open_message() {
    click_bar 0
    wait_until is_shown Message || fail "the quit button asked nothing"
    message=$(shown Message)
    settled "$message" || fail "the question did not settle"
}
# open_about: the About button, OK on its question, and the About box (the window of that
# name and size) up; its id in $about, its inside's place in AX and AY.
about_now() {
    local id
    for id in $(xdotool search --onlyvisible --name '^The Crayvex$' 2>/dev/null); do
        eval "$(geometry "$id")"
        [ "$WIDTH" = 621 ] && [ "$HEIGHT" = 389 ] && about=$id && return 0
    done
    return 1
}
open_about() {
    click_bar 3
    wait_until is_shown Message || fail "the About button asked nothing"
    message_button ok
    wait_until about_now || fail "no About box"
    settled "$about" || fail "the About box did not settle"
    eval "$(geometry "$about")"
    AX=$X AY=$Y
}
# close_about: its Close link.
close_about() {
    eval "$(geometry "$about")"
    xdotool mousemove $((X + 597)) $((Y + 376)) click 1
    wait_until closed "$about" || fail "Close did not close the About box"
}

# quit_through_button: the quit button and OK on its question end the program, which reports
# no fault.
quit_through_button() {
    click_bar 0
    wait_until is_shown Message || fail "the quit button asked nothing"
    message_button ok
    wait_until ended "$pid" || fail "the program did not end"
    wait "$pid"
    ! sanitizer_report "$work/crayvex.err" || fail "the program reported a fault"
}
