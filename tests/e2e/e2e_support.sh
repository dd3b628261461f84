# shellcheck shell=bash
# Sourced by the end-to-end scripts: a scratch folder, the processes a script starts and ends,
# its tally of checks and the keys it presses.
#
# A script adds what it starts in the background to pids, the program under test to app (so
# that a wait gives up once the program has ended) and a session bus of its own to
# session_bus; all of them end with the script.

step_timeout=10
work=$(mktemp -d)
pids=()
app=
session_bus=
cleanup() {
    for pid in "${pids[@]}" $app; do
        kill "$pid" 2>/dev/null
    done
    for pid in "${pids[@]}" $app; do
        wait "$pid" 2>/dev/null
    done
    # The session bus is no child of the script, so it cannot be waited for.
    [[ -z $session_bus ]] || kill "$session_bus" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

failures=0
passes=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
pass() {
    echo "ok: $*"
    passes=$((passes + 1))
}
die() {
    echo "FAIL: $*" >&2
    [[ ! -s $work/program.log ]] || sed 's/^/program: /' "$work/program.log" >&2
    echo "$passes passed, $((failures + 1)) failed"
    exit 1
}

# Waits until the command succeeds, for at most step_timeout seconds, and gives up at once
# when the program has ended.
wait_for() {
    local what=$1
    shift
    local deadline=$((SECONDS + step_timeout))
    until "$@" >/dev/null 2>&1; do
        if [[ -n $app ]] && ! kill -0 "$app" 2>/dev/null; then
            wait "$app"
            local status=$?
            app=
            die "the program ended (exit $status) while waiting for $what"
        fi
        ((SECONDS < deadline)) || die "timed out waiting for $what"
        sleep 0.1
    done
}

key() {
    xdotool key --delay 30 "$@"
    sleep 0.1
}
# Replaces what the focused box holds; an empty path leaves it empty.
type_path() {
    key ctrl+a BackSpace
    [[ -z $1 ]] || xdotool type --delay 5 -- "$1"
}
