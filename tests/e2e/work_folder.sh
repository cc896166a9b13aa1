# Sourced by the real-window tests that run the whole program, after they have set shots
# (the prefix of their screenshots): a work folder in $work, removed at the end after the
# programs in $pids have been killed and the file system mounted at $mounted, if any,
# unmounted; and fail, which keeps a screenshot as $shots-failure.png, shows the programs'
# error output and logs, and ends the test.
. "$(dirname "$0")/wait.sh"
work=$(mktemp -d)
pids="" mounted=""
cleanup() {
    for p in $pids; do ! own_child "$p" || { kill -9 "$p" && wait "$p"; } 2>/dev/null || true; done
    [ -z "$mounted" ] || umount "$mounted"
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    import -window root "$shots-failure.png" 2>/dev/null
    cat "$work"/*.err "$work"/*.log 2>/dev/null
    exit 1
}

# lay_out PROGRAM_FOLDER [FOLDER]: a copy of the program in FOLDER ($work/program by
# default), without colourings, as an adult's first start leaves it: sounds off, no
# password (write_settings changes that; without Settings.ini the next start is a first
# start). Sets prog; HOME is $work.
lay_out() {
    prog=${2:-$work/program}
    mkdir -p "$prog"
    cp -r "$1"/. "$prog/"
    rm -rf "$prog/colored pictures"
    write_settings
    export HOME=$work
}
# write_settings [LINE...]: the Settings.ini of $prog from its lines in order: sounds,
# quitting free (1) or asking permission (0), auto-hide, the password used, the bubble
# speed, the password, its hint; by default 0 0 0 0 4 and no password or hint.
write_settings() {
    printf ' %s \r\n %s \r\n %s \r\n %s \r\n %s \r\n%s\r\n%s\r\n' "${1:-0}" "${2:-0}" "${3:-0}" \
        "${4:-0}" "${5:-4}" "${6:-}" "${7:-}" >"$prog/Settings.ini"
}
# run_program: starts the program of $prog, its error output added to $work/crayvex.err,
# through the command in the array as_user when that is set. Sets pid, adds it to pids.
run_program() {
    (cd "$prog" && exec ${as_user[@]+"${as_user[@]}"} ./crayvex) 2>>"$work/crayvex.err" &
    pid=$!
    pids="$pids $pid"
}
# start_program PROGRAM_FOLDER [FOLDER]: lay_out, then run_program.
start_program() {
    lay_out "$@"
    run_program
}
