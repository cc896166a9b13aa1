#!/usr/bin/env bash
# A book of 4,000 drawings in the real program. At the first start the folder that an
# import killed on its way left in books/ is removed, and the picture chooser makes the
# drawings' thumbnails: all the while the loading window repaints and its count moves (its
# progress line, taken again and again, changes many times). Then, with the book's
# thumbnails gone, the manager lists it from the chooser's more-pictures button: its count
# window is seen at once, in front of the main window, though the manager itself is not
# yet shown. Screenshots: <prefix>-loading-N.png, <prefix>-listing.png.
# Usage: big_book.sh <program folder> <resources> <shot prefix>
set -uo pipefail
program_dir=$1 resources=$2 shots=$3

needs="openbox xdotool convert xwininfo"
. "$(dirname "$0")/xvfb.sh"
. "$(dirname "$0")/lock_session.sh"

source=$work/source
mkdir -p "$source" && cp -r "$program_dir"/. "$source/"
mkdir -p "$source/books/Big"
drawing=$(ls "$source/books/The Crayvex/"*.gif | head -n 1)
for i in $(seq 0 3999); do ln "$drawing" "$source/books/Big/$i.gif"; done
# What an import killed on its way leaves: its hidden folder, named for a process that has
# ended, with the pictures it had written. The start removes it.
left="$source/books/.import-99999999-1k2-x"
mkdir -p "$left"
for i in $(seq 0 99); do ln "$drawing" "$left/$i.gif"; done

click_in() {
    eval "$(xdotool getwindowgeometry --shell "$1")"
    xdotool mousemove $((X + $2)) $((Y + $3)) click 1
}
# loading_window: the loading window, once shown: the window of the program's name and the
# loading window's size.
loading_window() {
    local id
    for id in $(xdotool search --onlyvisible --name '^The Crayvex$' 2>/dev/null); do
        eval "$(xdotool getwindowgeometry --shell "$id")"
        [ "$WIDTH" = 621 ] && [ "$HEIGHT" = 389 ] && { loading=$id; return 0; }
    done
    return 1
}

start_program "$source"
wait_until loading_window || fail "the loading window did not show"
# The progress line, taken as often as the screen can be read while the window shows.
taken=0
while still_shown "$loading"; do
    import -window "$loading" "$work/loading.png" 2>/dev/null || continue
    still_shown "$loading" || break
    taken=$((taken + 1))
    convert "$work/loading.png" -crop 600x16+0+368 +repage "$work/line-$taken.png" 2>/dev/null
    cp "$work/loading.png" "$work/loading-$taken.png"
done
lines=$(for f in "$work"/line-*.png; do convert "$f" rgb:- | md5sum; done | sort -u | wc -l)
echo "the loading window was taken $taken times and showed $lines different progress lines"
# Three of the shots for the eye: the first, one from the middle and the last.
for n in 1 $(((taken + 1) / 2)) "$taken"; do
    [ -f "$work/loading-$n.png" ] && cp "$work/loading-$n.png" "$shots-loading-$n.png"
done
[ "$lines" -ge 4 ] || fail "the loading window's count did not move while the book was read"

chooser=$(steady_window Open) || fail "the chooser did not show"
[ -z "$(ls -A "$prog/books" | grep '^\.import-')" ] || fail "the left import folder is still there"
echo "the import folder a killed import left went at the start"
main=$(xdotool search --onlyvisible --name '^The Crayvex$' | while read -r id; do
    eval "$(xdotool getwindowgeometry --shell "$id")"
    [ "$WIDTH" = 1024 ] && echo "$id"
done | head -n 1)
[ -n "$main" ] || fail "no main window"
# The book's thumbnails go, so that the manager makes them again with its count shown.
rm -f "$prog/books/Big/"*.qrv
click_in "$chooser" $((8 + $(size_of w bitmap/141) / 2)) $((8 + 489 - 5 - $(size_of h bitmap/141) / 2))
m=$(steady_window Message) || fail "the more-pictures button asked nothing"
click_in "$m" $((4440 / 15 + $(size_of w bitmap/115) / 2)) $((1800 / 15 + $(size_of h bitmap/115) / 2))
count=$(shown_window 'Listing the pictures') || fail "the manager's count window was not seen"
# Seen means painted: its count and bar, not the black of a window not drawn yet.
painted_now() {
    colours=$(import -window "$count" png:- 2>/dev/null | convert - -format %k info: 2>/dev/null)
    [ "${colours:-0}" -gt 8 ]
}
wait_until painted_now || fail "the manager's count window never showed its count"
# In front of the main window and the chooser, which it was opened over: over every window
# on the screen, where the window manager does not take it in.
import -window root "$shots-listing.png"
unmanaged "$count" && in_front "$count" || fail "the count window is not in front of the main window"
manager=$(steady_window 'Manage pictures') || fail "the manager did not show"
echo "the manager's count window was seen in front of the main window"
echo "PASS"
