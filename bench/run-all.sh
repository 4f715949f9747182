#!/usr/bin/env bash
# Every benchmark of the project, one after the other in one run on one machine, on a Release
# build (build-release, made here with the benchmarks). The printing bench and the start-up bench
# need the CUPS queue of scripts/start-cups; the IPP and print-job benches run a print server and
# printer of their own (root); the start-up bench runs under xvfb-run.
#
#   bench/run-all.sh
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$top/build-release
if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCORVANE_TESTS=OFF
fi
cmake --build "$build" >/dev/null
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

echo "machine: $(nproc) cores, $(awk '/MemTotal/ {print int($2 / 1048576)}' /proc/meminfo) GiB," \
    "load $(cut -d' ' -f1-3 /proc/loadavg), $(date -u '+%Y-%m-%d %H:%M UTC')"
for bench in decode memory load preview sheet print ipp printjob colour responsive setupwords; do
    if [ -x "$build/bench/bench-$bench" ]; then
        echo
        echo "== bench-$bench"
        case $bench in
        decode) "$build/bench/bench-decode" 31 ;; # whole processes of tens of ms: many rounds
        *) "$build/bench/bench-$bench" ;;
        esac
    fi
done
echo
echo "== start-up"
env -u QT_QPA_PLATFORM xvfb-run -a "$top/bench/startup.sh" "$build/corvane" 11
