# shellcheck shell=bash
# Sourced by the end-to-end scripts: a scratch folder, the processes a script starts and ends,
# its tally of checks, the program's names (constants.sh) and path, a session bus, the keys it
# presses, what the accessibility tree shows, the clipboard it reads and the report's RTF as
# text, and what the checks on a Wayland compositor share.
#
# A script adds what it starts in the background to pids, the program under test to app (so
# that a wait gives up once the program has ended) and a session bus of its own to
# session_bus (start_session_bus); all of them end with the script, and so do the daemons the
# bus starts.

e2e_dir=$(dirname "${BASH_SOURCE[0]}")
source "$e2e_dir/constants.sh"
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

# Sets program to the program under test, given as PATH, by its absolute path: each script starts
# it from a folder of its own.
use_program() {
    # shellcheck disable=SC2034 # for the script that calls it
    program=$(realpath "$1")
}

# Runs COMMAND with its address space limited to MIB mebibytes, and fontconfig's caches written
# apart (limited_font_config).
with_address_limit() {
    local mib=$1
    shift
    FONTCONFIG_FILE=$(limited_font_config) prlimit --as=$((mib * 1024 * 1024)) "$@"
}
# Prints the path of the fontconfig set-up for a program short of memory
# (tests/support/limited_fonts.conf.in), its caches written into the scratch folder.
limited_font_config() {
    if [[ ! -f $work/fonts.conf ]]; then
        mkdir -p "$work/fontconfig"
        sed "s|@cache_dir@|$work/fontconfig|" "$e2e_dir/../support/limited_fonts.conf.in" \
            >"$work/fonts.conf"
    fi
    echo "$work/fonts.conf"
}

# Starts a session bus of the script's own, its socket in the scratch folder, and exports its
# address; HOME and XDG_RUNTIME_DIR, given before the call, are the bus's. Not dbus-launch,
# which records the bus under the home.
start_session_bus() {
    local bus
    bus=$(dbus-daemon --session --fork --address="unix:path=$work/session-bus" --print-address=1 \
        --print-pid=1)
    { read -r DBUS_SESSION_BUS_ADDRESS && read -r session_bus; } <<<"$bus"
    [[ -n ${session_bus:-} ]] || die "dbus-daemon gave no session bus"
    export DBUS_SESSION_BUS_ADDRESS
}

# What the accessibility tree shows, through atspi_tree.py, as a screen reader reads it; the
# program needs QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 and the script a session bus.
atspi_tree() { /usr/bin/python3 "$e2e_dir/atspi_tree.py" "$@"; }
# Where the focus is, as "ROLE: NAME", in the window titled $1 once Qt counts that window
# active; fails before.
focus_in() { atspi_tree --focus "$1"; }
# Every object of the window titled $1, a line each (see atspi_tree.py); fails when there is no
# such window.
controls_in() { atspi_tree --controls "$1"; }
# Whether a line of what comes in matches the pattern $1, as [[ == ]] matches.
any_line() {
    local line
    while IFS= read -r line; do
        # shellcheck disable=SC2053 # unquoted, so that $1 is the pattern
        [[ $line == $1 ]] && return 0
    done
    return 1
}
# Whether the window titled $1 shows an object that matches the pattern $2.
shows() {
    local objects
    objects=$(controls_in "$1") && any_line "$2" <<<"$objects"
}
# Whether the program's report view holds a report, as the accessibility tree gives it: the
# heading line (behind the number column's tab when numbers are on), then at least $1 locations.
report_filled() {
    local report heading
    report=$(atspi_tree --text "$title" Report) || return
    heading=${report%%$'\n'*}
    [[ ${heading#$'\t'} == $'Location\tCost\tQuality\tSelection' ]] &&
        (($(wc -l <<<"$report") > $1))
}

# The clipboard is taken by a text of the script's own before a copy, so that the copy shows as
# the clipboard changing. The client that holds it (clipboard_offer, which a script may define
# anew, as it may clipboard_text) runs until another client takes it.
clipboard_offer() { xclip -selection clipboard -quiet; }
clipboard_text() { xclip -selection clipboard -o; }
clipboard_takes=0
clipboard_mark=
take_clipboard() {
    clipboard_takes=$((clipboard_takes + 1))
    clipboard_mark="taken by the test, $clipboard_takes"
    printf %s "$clipboard_mark" | clipboard_offer >/dev/null 2>&1 &
    pids+=($!)
    wait_for "the clipboard to be taken" clipboard_holds_mark
}
clipboard_holds_mark() {
    [[ $(clipboard_text 2>/dev/null) == "$clipboard_mark" ]]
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

# unrtf writes every \uN as its fallback and breaks the line after every tab; this personality
# prints code points and a tab that the reader below turns back into text.
rtf_to_text() {
    if [[ ! -d $work/unrtf ]]; then
        mkdir "$work/unrtf"
        awk 'prev == "forced_space" { print "\t\t"; prev = ""; next }
             { print; prev = $0 }
             END { print "unisymbol_print"; print "\t&#%;" }' /usr/share/unrtf/text.conf >"$work/unrtf/text.conf"
    fi
    unrtf -P "$work/unrtf" --text "$1" | perl -X -CO -0777 -pe '
        s/\A.*?^-+\n//ms;
        s/\t+\n/\t/g;
        s/&#(\d+);/chr($1)/ge;
        s/([\x{D800}-\x{DBFF}])([\x{DC00}-\x{DFFF}])/chr(0x10000 + ((ord($1) - 0xD800) << 10) + ord($2) - 0xDC00)/ge;'
}

# --- The program as a native Wayland client, its protocol log (WAYLAND_DEBUG=1) in LOG ---

# Mapped: the surface has acknowledged the compositor's first configure and committed a buffer.
wayland_mapped() {
    grep -q 'xdg_surface@[0-9]*\.ack_configure' "$1" && grep -q 'wl_surface@[0-9]*\.attach(wl_buffer' "$1"
}
# What the window asked the compositor for: title, the app id by which the shell finds the
# desktop entry, and the fixed size.
check_wayland_requests() {
    local requests
    requests=$(grep -- '-> xdg_toplevel@' "$1")
    grep -qF ".set_title(\"$title\")" <<<"$requests" && pass "title" \
        || fail "title: $(grep set_title <<<"$requests")"
    grep -qF ".set_app_id(\"$desktop_id\")" <<<"$requests" && pass "app id is the desktop entry's id" \
        || fail "app id: $(grep set_app_id <<<"$requests")"
    local bound
    for bound in min max; do
        grep -qF ".set_${bound}_size(685, 295)" <<<"$requests" && pass "$bound size 685x295" \
            || fail "$bound size: $(grep "set_${bound}_size" <<<"$requests")"
    done
}
# Qt's own warnings in LOG, such as one for moving a window that Wayland places itself; the
# protocol log's lines are left out.
check_quiet() {
    local warnings
    warnings=$(grep -v '^\[' "$1" | grep -vE '^ *(->)? *$')
    [[ -z $warnings ]] && pass "nothing printed" || fail "printed: $warnings"
}

# Ends the program with SIGTERM, which must end it at once and by the signal.
check_ends_on_sigterm() {
    kill -TERM "$app"
    local deadline=$((SECONDS + step_timeout))
    while kill -0 "$app" 2>/dev/null && ((SECONDS < deadline)); do
        sleep 0.1
    done
    wait "$app"
    local status=$?
    app=
    ((status == 128 + 15)) && pass "ends on SIGTERM" || fail "ended with status $status"
}
