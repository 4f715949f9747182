#!/usr/bin/env bash
# Start-up: the time from starting corvane until its window is shown, measured from outside with
# xdotool (polled every 10 ms), and the peak resident memory at the welcome page (VmHWM). The
# script starts its own virtual X server (Xvfb) for the whole run, with -noreset: a server that
# resets when its last client closes refuses the next start while it resets. So it runs alike
# on its own and under xvfb-run -a:  bench/startup.sh build-release/corvane 15
#
#   startup.sh CORVANE [ROUNDS]
set -euo pipefail
program=$1
rounds=${2:-11}

exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -noreset -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true' EXIT
read -r -t 30 -u "$displayfd" display
export DISPLAY=":$display"
unset QT_QPA_PLATFORM
times=()
peaks=()
for _ in $(seq 1 "$rounds"); do
    start=$(date +%s%N)
    "$program" >/dev/null 2>&1 &
    pid=$!
    # Polled every 10 ms: xdotool's own --sync waits half a second between looks.
    for _ in $(seq 1 2000); do
        xdotool search --onlyvisible --pid "$pid" --name '^Corvane 2.0$' >/dev/null 2>&1 && break
        sleep 0.01
    done
    shown=$(date +%s%N)
    sleep 0.3 # the first paint is done; the welcome page is what the memory figure is of
    peaks+=("$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status")")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    times+=("$(((shown - start) / 1000000))")
done
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }
echo "start to window shown: median $(median "${times[@]}") ms over $rounds runs" \
    "(min $(printf '%s\n' "${times[@]}" | sort -n | head -n 1) ms)"
echo "peak resident memory at the welcome page: median $(median "${peaks[@]}") KiB"
