#!/usr/bin/env bash
# Runs a program (a test suite) under a headless weston of its own: a private runtime folder
# (mode 0700), a socket named for this run, no X display, and Qt's Wayland plugin. The program's
# standard error is passed on once it ends, and the run fails if the Wayland client library reported a
# protocol error there. Exits 77 (CTest's "skipped") only when weston cannot start, saying why;
# with CORVANE_SKIP_IS_FAILURE=1 (as CI sets it) that fails instead, exit 1.
#
#   run-under-weston.sh PROGRAM [ARGUMENT]...
set -u

program=$1
shift

# Ends the run as skipped, saying why; as failed where CORVANE_SKIP_IS_FAILURE=1.
skip() {
    echo "SKIP: $*"
    if [ "${CORVANE_SKIP_IS_FAILURE:-}" = 1 ]; then
        echo "FAIL: not skipped where CORVANE_SKIP_IS_FAILURE=1"
        exit 1
    fi
    exit 77
}

if ! command -v weston >/dev/null; then
    skip "weston is not installed (scripts/install-deps test installs it)."
fi

runtime=$(mktemp -d "${TMPDIR:-/tmp}/corvane-wayland.XXXXXX") || exit 1
chmod 0700 "$runtime"
socket=corvane-test-$$
weston_pid=
finish() {
    if [ -n "$weston_pid" ]; then
        kill "$weston_pid" 2>/dev/null
        wait "$weston_pid" 2>/dev/null
    fi
    rm -rf "$runtime"
}
trap finish EXIT

XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --use-pixman --width=1280 \
    --height=1024 --socket="$socket" --idle-time=0 >"$runtime/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 1 100); do
    [ -S "$runtime/$socket" ] && break
    kill -0 "$weston_pid" 2>/dev/null || break
    sleep 0.1
done
if [ ! -S "$runtime/$socket" ]; then
    echo "weston did not start; its log:"
    cat "$runtime/weston.log"
    skip "weston did not start."
fi

env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland \
    "$program" "$@" 2>"$runtime/stderr"
status=$?
cat "$runtime/stderr" >&2

# Protocol errors are printed by libwayland-client itself, past Qt's messages.
if grep -E "wl_display@|protocol error|Wayland connection (broke|experienced)|xdg_" \
    "$runtime/stderr" >/dev/null; then
    echo "FAIL: the Wayland connection reported errors:"
    grep -E "wl_display@|protocol error|Wayland connection|xdg_" "$runtime/stderr"
    [ "$status" -eq 0 ] && status=1
fi
if [ "$status" -ne 0 ] && ! kill -0 "$weston_pid" 2>/dev/null; then
    echo "weston ended during the run; its log:"
    cat "$runtime/weston.log"
fi
exit "$status"
