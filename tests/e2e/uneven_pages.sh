#!/usr/bin/env bash
# The real program in a real X server with pages that hold only if the area a stroke
# paints reads the lines' contrast and the paper's shading: thin light-blue lines, a pink
# outline six pixels wide, and a page photographed under uneven light. On each, strokes
# run out across the lines; on the pink page a stroke begins on the outline and runs
# along it before it reaches an area. The screenshots must show paint in the areas
# stroked, none on the paper beyond the lines, and the middles of the lines as the file
# draws them.
# Usage: uneven_pages.sh <program folder> <resources build dir> <shot prefix>
set -euo pipefail
. "$(dirname "$0")/parent_book.sh"
shots=$3
parent_book "$1" "$2" 400 300
frame='rectangle 40,40 360,260'
# a: thin light-blue lines, a circle and a frame split by a line, with a short line ending
# in the open; b: a pink outline six pixels wide; c: paper shaded from 235 at the top to
# 160 at the bottom, grey lines, a lens's blur and grain, saved as a JPEG.
convert -size ${w}x$h xc:white -fill none -stroke '#8cbeff' -strokewidth 1.5 -draw "$frame" \
    -draw 'line 200,40 200,260' -draw 'circle 120,150 120,90' -strokewidth 1 \
    -draw 'line 250,150 330,130' -type TrueColor "BMP3:$book/a.bmp"
convert -size ${w}x$h xc:white -fill none -stroke '#ff9ec8' -strokewidth 6 -draw "$frame" \
    -draw 'circle 200,150 200,80' -type TrueColor "BMP3:$book/b.bmp"
convert -size ${w}x$h 'gradient:rgb(235,232,225)-rgb(160,157,150)' -fill none \
    -stroke 'rgb(80,78,72)' -strokewidth 3 -draw "$frame" -draw 'ellipse 200,150 80,55 0,360' \
    -blur 0x0.8 -attenuate 0.25 +noise Gaussian -quality 80 "$book/c.jpg"

# Masks, white where they hold: the areas stroked, the paper beyond their lines, and the
# middles of the lines.
mask black a-in -fill white -draw 'circle 120,150 120,95'
mask black a-out -fill white -draw 'rectangle 205,45 355,255' -fill black \
    -draw 'line 250,150 330,130' -draw 'rectangle 245,125 335,155'
mask white a-beyond -fill black -draw 'circle 120,150 120,86' -draw 'rectangle 196,36 364,264'
mask black a-lines -fill none -stroke white -strokewidth 1 -draw "$frame" \
    -draw 'line 200,40 200,260' -draw 'circle 120,150 120,90'
mask black b-in -fill white -draw 'circle 200,150 200,85'
mask black b-out -fill white -draw "$frame" -fill black -draw 'circle 200,150 200,71' \
    -draw 'rectangle 35,35 365,45' -draw 'rectangle 35,255 365,265' \
    -draw 'rectangle 35,35 45,265' -draw 'rectangle 355,35 365,265'
mask black b-lines -fill none -stroke white -strokewidth 3 -draw "$frame" \
    -draw 'circle 200,150 200,80'
mask black c-in -fill white -draw 'rectangle 44,44 356,256' -fill black \
    -draw 'ellipse 200,150 84,59 0,360'
mask black c-beyond -fill white -draw 'rectangle 0,0 400,300' -fill black \
    -draw 'rectangle 36,36 364,264'
mask black c-ellipse -fill white -draw 'ellipse 200,150 76,51 0,360'
mask black c-lines -fill none -stroke white -strokewidth 1 -draw "$frame" \
    -draw 'ellipse 200,150 80,55 0,360'

# changed_in PAGE MASK: how many pixels of the canvas in the page's screenshot differ from
# the drawing where the mask is white (by more than the decoding of a JPEG may).
changed_in() {
    local file=$1.bmp
    [ "$1" != c ] || file=c.jpg
    convert "$shots-$1.png" -crop ${w}x$h+$left+$top +repage "$book/$file" -compose difference \
        -composite -colorspace gray -threshold 6% "$work/$2.png" -compose multiply -composite \
        -format '%[fx:int(mean*w*h+0.5)]' info:
}

run() {
    export QT_QPA_PLATFORM=xcb
    run_program
    choose_cell "$cell" 0
    case $page in
    a) # The crayon from the circle's middle out across its line, and across the right half
        # over the line ending in the open.
        drag 120 150 210 150 120 150 120 30 120 150 20 150 120 150 120 270
        drag 280 100 280 200 340 200 340 100 230 100 230 200 ;;
    b) # The paintbrush begun on the outline, along it, then into the circle.
        xdotool mousemove "$brush_x" $((top_bar / 2)) click 1
        drag 200 80 216 82 230 87 200 150 170 150 230 150 ;;
    c) # The paintbrush round the background, from the light top to the dark bottom.
        xdotool mousemove "$brush_x" $((top_bar / 2)) click 1
        drag 70 70 330 70 330 230 70 230 70 70 110 150 70 230 330 230 290 150 330 70 ;;
    esac
    xdotool mousemove 5 $((screen_h - 5))
    shows_strokes() {
        import -window root "$shots-$page.png" && [ "$(changed_in "$page" "$page-$inside")" -gt 1000 ]
    }
    wait_until shows_strokes || true
    kill "$pid"
    wait "$pid" 2>/dev/null || true
}

export shots
for page in a b c; do
    case $page in a) cell=0 inside=in ;; b) cell=1 inside=in ;; c) cell=2 inside=in ;; esac
    export page cell inside
    with_display "${screen_w}x${screen_h}x24" \
        bash -c "wait_limit=$wait_limit; $(declare -f run run_program choose_cell changed_in drag $wait_functions); run"
    cat "$work/crayvex.err" >&2
    ! sanitizer_report "$work/crayvex.err" || fail "the program reported a fault"
    : >"$work/crayvex.err"
    rm -rf "$prog/colored pictures"
done

a_in=$(changed_in a a-in) a_out=$(changed_in a a-out) a_beyond=$(changed_in a a-beyond)
a_lines=$(changed_in a a-lines)
echo "light blue: $a_in px in the circle, $a_out px in the right half; changed: $a_beyond px beyond, $a_lines px of the lines' middles"
[ "$a_in" -gt 2000 ] || fail "the crayon painted $a_in px inside the light-blue circle"
[ "$a_out" -gt 2000 ] || fail "the crayon painted $a_out px in the right half"
[ "$a_beyond" -eq 0 ] || fail "$a_beyond px beyond the light-blue lines were painted"
[ "$a_lines" -eq 0 ] || fail "$a_lines px of the light-blue lines' middles were painted"

b_in=$(changed_in b b-in) b_out=$(changed_in b b-out) b_lines=$(changed_in b b-lines)
echo "pink: $b_in px in the circle; changed: $b_out px of the paper round it, $b_lines px of the outline's middle"
[ "$b_in" -gt 5000 ] || fail "the stroke painted $b_in px inside the pink circle"
[ "$b_out" -eq 0 ] || fail "$b_out px of the paper round the pink circle were painted"
[ "$b_lines" -eq 0 ] || fail "$b_lines px of the pink outline's middle were painted"

c_in=$(changed_in c c-in) c_size=$(convert "$work/c-in.png" -format '%[fx:int(mean*w*h+0.5)]' info:)
c_beyond=$(changed_in c c-beyond) c_ellipse=$(changed_in c c-ellipse) c_lines=$(changed_in c c-lines)
echo "photographed: $c_in of $c_size px of the background; changed: $c_beyond px outside the frame, $c_ellipse px in the ellipse, $c_lines px of the lines' middles"
[ $((c_in * 100)) -ge $((c_size * 85)) ] || fail "the background took $c_in of $c_size px"
[ "$c_beyond" -eq 0 ] || fail "$c_beyond px outside the frame were painted"
[ "$c_ellipse" -eq 0 ] || fail "$c_ellipse px inside the ellipse were painted"
[ "$c_lines" -eq 0 ] || fail "$c_lines px of the photographed lines' middles were painted"
echo "PASS"
