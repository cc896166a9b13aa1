# Sourced by the real-window tests that colour drawings as parents add them, after they
# have set shots: parent_book lays out the program folder in $prog (work_folder.sh), with
# an empty book in $book that sorts before the built-in one; it sets
# the place of a W x H canvas on the 1024 x 768 screen (left, top) and of the paintbrush
# button (brush_x). mask draws a mask of the drawing's parts; drag makes a stroke through
# points of the drawing.
. "$(dirname "${BASH_SOURCE[0]}")/choose.sh"
. "$(dirname "${BASH_SOURCE[0]}")/sanitizer_report.sh"
. "$(dirname "${BASH_SOURCE[0]}")/display.sh"
. "$(dirname "${BASH_SOURCE[0]}")/work_folder.sh"

# parent_book PROGRAM_FOLDER RESOURCES_BUILD_DIR W H
parent_book() {
    lay_out "$1"
    rm -rf "$prog/books/own pictures"
    book="$prog/books/A Parent's Book"
    mkdir -p "$book"
    w=$3 h=$4
    screen_w=1024 screen_h=768 top_bar=100
    left=$((screen_w / 2 - w / 2))
    top=$((top_bar + (screen_h - top_bar) / 2 - h / 2))
    # The paintbrush is the second tool button, after the four action buttons and the crayon.
    local resources=$2
    width_of() { identify -format "%w" "$(find "$resources" -path "*/bitmap/$1.png" | head -n 1)"; }
    brush_x=$(($(width_of 102) + $(width_of 146) + $(width_of 110) + $(width_of 130) +
        $(width_of 108) + $(width_of 105) / 2))
    export work prog book left top w h screen_h top_bar brush_x
}

# mask COLOUR NAME DRAW...: a mask of the drawing's size in $work/NAME.png, of that colour
# where the drawing options given draw nothing, without anti-aliasing.
mask() { convert -size ${w}x$h xc:"$1" +antialias "${@:3}" "$work/$2.png"; }

# drag X Y X Y ...: a stroke through the points of the drawing, in steps of eight.
drag() {
    xdotool mousemove $((left + $1)) $((top + $2)) mousedown 1
    local x=$1 y=$2
    shift 2
    while [ $# -ge 2 ]; do
        for i in 1 2 3 4 5 6 7 8; do
            xdotool mousemove $((left + x + ($1 - x) * i / 8)) $((top + y + ($2 - y) * i / 8))
        done
        x=$1 y=$2
        shift 2
    done
    xdotool mouseup 1
}
