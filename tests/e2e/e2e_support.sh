# shellcheck shell=bash
# Sourced by the end-to-end scripts: a scratch folder, the processes a script starts and ends,
# its tally of checks, the keys it presses and the clipboard it reads.
#
# A script adds what it starts in the background to pids, the program under test to app (so
# that a wait gives up once the program has ended) and a session bus of its own to
# session_bus; all of them end with the script, and so do the daemons the bus starts.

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
    # The session bus is no child of the script, so it cannot be waited for. dbus-daemon leads
    # a process group of its own, which what it starts by bus activation (at-spi-bus-launcher,
    # the accessibility bus's dbus-daemon, at-spi2-registryd) stays in: the group ends them all.
    # The bus's own pid ends it too should it lead no group.
    [[ -z $session_bus ]] || kill -- -"$session_bus" "$session_bus" 2>/dev/null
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

# Waits until the command succeeds, for at most step_timeout seconds, and fails if it has not
# by then; gives up the script at once when the program has ended.
poll_for() {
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
        ((SECONDS < deadline)) || return 1
        sleep 0.1
    done
}
# The same, and a timeout gives up the script.
wait_for() {
    poll_for "$@" || die "timed out waiting for $1"
}

# The clipboard is taken by a text of the script's own before a copy, so that the copy shows as
# the clipboard changing. The xclip that holds it runs until another client takes it.
clipboard_takes=0
clipboard_mark=
take_clipboard() {
    clipboard_takes=$((clipboard_takes + 1))
    clipboard_mark="taken by the test, $clipboard_takes"
    printf %s "$clipboard_mark" | xclip -selection clipboard -quiet >/dev/null 2>&1 &
    pids+=($!)
    wait_for "the clipboard to be taken" clipboard_holds_mark
}
clipboard_holds_mark() {
    [[ $(xclip -selection clipboard -o 2>/dev/null) == "$clipboard_mark" ]]
}
clipboard_changed() { ! clipboard_holds_mark; }

key() {
    xdotool key --delay 30 "$@"
    sleep 0.1
}
# Replaces what the focused box holds; an empty path leaves it empty.
type_path() {
    key ctrl+a BackSpace
    [[ -z $1 ]] || xdotool type --delay 5 -- "$1"
}
