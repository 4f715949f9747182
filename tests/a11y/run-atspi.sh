#!/usr/bin/env bash
# The program as a screen reader sees it: atspi-walk.py in a session bus of its own
# (dbus-run-session) under an X server of its own (xvfb-run), where it starts the accessibility
# bus and the program. Exits 77 (CTest's "skipped") only when a tool it needs is not installed,
# saying which; with CORVANE_SKIP_IS_FAILURE=1 (as CI sets it) that fails instead, exit 1.
#
#   run-atspi.sh PROGRAM [LANG TS-FILE]   (LANG as de_DE, TS-FILE its translation)
set -u
here=$(cd "$(dirname "$0")" && pwd)
program=$1
shift

missing=()
for tool in xvfb-run dbus-run-session /usr/libexec/at-spi-bus-launcher /usr/bin/python3; do
    command -v "$tool" >/dev/null || missing+=("$tool")
done
/usr/bin/python3 -c "import pyatspi" 2>/dev/null || missing+=("python3-pyatspi")
if [ ${#missing[@]} -gt 0 ]; then
    echo "SKIP: not installed: ${missing[*]} (scripts/install-deps test installs them)."
    if [ "${CORVANE_SKIP_IS_FAILURE:-}" = 1 ]; then
        echo "FAIL: not skipped where CORVANE_SKIP_IS_FAILURE=1"
        exit 1
    fi
    exit 77
fi

exec xvfb-run -a -s "-screen 0 1024x768x24" \
    dbus-run-session -- /usr/bin/python3 "$here/atspi-walk.py" "$program" "$@"
