#!/usr/bin/env bash
# The real program as a person uses it: starts an installed corvane on the X server of $DISPLAY
# (run it under xvfb-run), and drives it with xdotool: Next on the welcome page, "Add..." through
# the real file dialog with a typed path, Next, Next, the PDF queue of scripts/start-cups
# ($CORVANE_CUPS_QUEUE or corvane-pdf) chosen in the printer box, "Print...", Yes. Then it checks
# that that queue completed one job of this run and that the PDF it wrote has one page with the
# photo on it. The queue is the machine's, shared: other programs may print there at the same
# time, and their jobs are not this run's. The run's photo is its own (stripes that spell a number
# of the run's), and the run's jobs are those that completed after it began whose page shows it.
# The machine's default printer plays no part.
# Screenshots of each page go to SHOTS.
# With CORVANE_SMOKE_TS set to a translation (.ts), the session's language is taken to be that
# one (the caller sets LANG and LANGUAGE), and the confirmation box must be captioned in it.
#
# usage: smoke.sh BUILD-DIR SHOTS-DIR   installs the build into a scratch prefix and runs that
#        smoke.sh PROGRAM SHOTS-DIR     runs a program installed already (/usr/bin/corvane)
# Either way the desktop entry and the icons must be installed beside the program, in the
# prefix's share/.
set -euo pipefail
target=$1
shots=$2
mkdir -p "$shots"
work=$(mktemp -d)
trap 'if [ -n "${pid:-}" ]; then kill "$pid" 2>/dev/null || true; fi; rm -rf "$work"' EXIT

fail() { echo "smoke: $*" >&2; exit 1; }
# The program's photos are written out to a cache folder of the run's own.
export XDG_CACHE_HOME=$work/cache
if [ -d "$target" ]; then
    cmake --install "$target" --prefix "$work/prefix" >/dev/null
    program=$work/prefix/bin/corvane
else
    program=$target
fi
[ -x "$program" ] || fail "$program is not an installed program"
prefix=$(dirname "$(dirname "$program")")
for f in applications/corvane.desktop icons/hicolor/32x32/apps/corvane.png \
    icons/hicolor/scalable/apps/corvane.svg metainfo/org.example.corvane.metainfo.xml \
    man/man1/corvane.1.gz; do
    [ -f "$prefix/share/$f" ] || fail "$prefix/share/$f is not installed"
done

# The run's photo: twelve stripes, each red or blue after a bit of the run's number (1 to 4095).
stripes=12
code=$(((RANDOM << 15 | RANDOM) % 4095 + 1))
draw=()
for i in $(seq 0 $((stripes - 1))); do
    colour='rgb(30,30,200)'
    (((code >> i) & 1)) && colour='rgb(200,30,30)'
    draw+=(-fill "$colour" -draw "rectangle $((i * 50)),0 $((i * 50 + 49)),399")
done
photo="$work/smoke photo.jpg"
convert -size 600x400 xc:white "${draw[@]}" "$photo"
# The number the stripes on the first page of a PDF spell, read across the middle of what is
# printed there; nothing when the page shows no such photo.
stripes_of() {
    pdftoppm -r 30 -f 1 -l 1 "$1" 2>/dev/null | python3 -c '
import sys
data, at, fields = sys.stdin.buffer.read(), 0, []
while len(fields) < 4 and at < len(data):  # P6, width, height, maximum; one space, then pixels
    while at < len(data) and data[at : at + 1].isspace():
        at += 1
    start = at
    while at < len(data) and not data[at : at + 1].isspace():
        at += 1
    fields.append(data[start:at])
if len(fields) < 4 or fields[0] != b"P6":
    sys.exit()
width, height, pixels = int(fields[1]), int(fields[2]), data[at + 1 :]
def rgb(x, y):
    i = 3 * (y * width + x)
    return tuple(pixels[i : i + 3])
ink = [(x, y) for y in range(height) for x in range(width) if min(rgb(x, y)) < 128]
if not ink:
    sys.exit()
left, right = min(x for x, _ in ink), max(x for x, _ in ink)
middle = (min(y for _, y in ink) + max(y for _, y in ink)) // 2
stripes, code = int(sys.argv[1]), 0
for i in range(stripes):
    r, g, b = rgb(left + int((i + 0.5) * (right - left + 1) / stripes), middle)
    if r > 120 and g < 100 and b < 100:
        code |= 1 << i
    elif not (b > 120 and r < 100 and g < 100):
        sys.exit()
print(code)' "$stripes"
}

queue=${CORVANE_CUPS_QUEUE:-corvane-pdf}
lpstat -v "$queue" >/dev/null 2>&1 || fail "no print queue $queue: run scripts/start-cups as root first"
pdfdir=${CORVANE_PDF_DIR:-$HOME/PDF}
mkdir -p "$pdfdir"
# Jobs are told apart by their numbers: the server keeps a bounded history of completed jobs, so
# a count of them stops growing once the history is full.
job_ids() { lpstat -W "$1" -o "${@:2}" 2>/dev/null | sed -n 's/^[^ ]*-\([0-9][0-9]*\) .*/\1/p'; }
# The PDF of a job: cups-pdf names it after the job's title and number (TITLE-job_N.pdf, as
# scripts/start-cups sets the queue up).
pdf_of() { find "$pdfdir" -maxdepth 1 -name "*-job_$1.pdf" | head -n 1; }
# The jobs of this run: completed on the queue after the run began, their page showing its photo.
# (A job's page is read once its PDF is there.)
declare -A spelt=()
own_jobs() {
    local id pdf
    for id in $(job_ids completed "$queue" | awk -v b="$before" '$1 > b'); do
        if [ -z "${spelt[$id]:-}" ]; then
            pdf=$(pdf_of "$id")
            [ -n "$pdf" ] || continue
            spelt[$id]="$(stripes_of "$pdf")."
        fi
        [ "${spelt[$id]}" = "$code." ] && echo "$id"
    done
}
before=$(job_ids all | sort -n | tail -n 1)
before=${before:-0}

"$program" &
pid=$!
wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Corvane 2.0$' | head -n 1)
[ -n "$wid" ] || fail "the window did not show"
eval "$(xdotool getwindowgeometry --shell "$wid")" # X, Y, WIDTH, HEIGHT
[ "$WIDTH" = 571 ] && [ "$HEIGHT" = 371 ] || fail "window is ${WIDTH}x${HEIGHT}, not 571x371"

shot() { sleep 0.4; import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" "$shots/$1.png"; }
click() { xdotool mousemove "$((X + $1))" "$((Y + $2))" click 1; sleep 0.4; }
# Waits for a window other than the main window to show and prints its id.
other_window() {
    for _ in $(seq 1 100); do
        for w in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
            [ "$w" != "$wid" ] && { echo "$w"; return; }
        done
        sleep 0.2
    done
}

next=(440 351)
shot 1-welcome
click "${next[@]}"
shot 2-photos
click 51 92 # "Add..."
dialog=$(other_window)
[ -n "$dialog" ] || fail "the file dialog did not open"
sleep 0.5
import -window root "$shots/2b-file-dialog.png"
xdotool type --delay 5 "$photo"
xdotool key Return
sleep 1
shot 3-photo-added
click "${next[@]}"
shot 4-print-type
click "${next[@]}"
sleep 0.5
# The printer box (its group at 9, 83; the box at 14, 34 in it, 212 x 21): opened, the queue's
# name typed to find it in the list, Return to choose it. (The job is looked for on that queue.)
click $((9 + 14 + 106)) $((83 + 34 + 10))
import -window root "$shots/5a-printer-list.png"
xdotool type --delay 5 "$queue"
xdotool key Return
sleep 0.5
shot 5-print-options
click $((249 + 119 + 37)) $((259 + 10 + 12)) # "Print..."
box=$(other_window)
[ -n "$box" ] || fail "no confirmation box"
if [ -n "${CORVANE_SMOKE_TS:-}" ]; then
    caption=$(python3 -c 'import sys, xml.etree.ElementTree as E
print(next(m.findtext("translation") for m in E.parse(sys.argv[1]).iter("message")
           if m.findtext("source") == "Confirm"))' "$CORVANE_SMOKE_TS")
    [ "$(xdotool getwindowname "$box")" = "$caption" ] ||
        fail "the confirmation box is captioned \"$(xdotool getwindowname "$box")\", not \"$caption\""
fi
import -window root "$shots/6-confirm.png"
xdotool key Return # "&Yes" is the default answer

# One job of this run completes (its PDF showing the photo, stripe by stripe), and only one: a
# second would be there by the time the first has been read.
own=()
for _ in $(seq 1 200); do
    mapfile -t own < <(own_jobs)
    [ ${#own[@]} -gt 0 ] && break
    sleep 0.2
done
sleep 1
mapfile -t own < <(own_jobs)
if [ ${#own[@]} -ne 1 ]; then
    newer=$(job_ids completed "$queue" | awk -v b="$before" '$1 > b' | tr '\n' ' ')
    fail "${#own[@]} jobs of this run (photo $code) completed on $queue, not one (${own[*]}); jobs completed there since it began: ${newer:-none}"
fi
pdf=$(pdf_of "${own[0]}")
pages=$(pdfinfo "$pdf" | awk '/^Pages:/ {print $2}')
[ "$pages" = 1 ] || fail "the PDF has $pages pages"
cp "$pdf" "$shots/7-job.pdf"

# Esc asks; Yes ends the program.
click 300 200
xdotool key Escape
sleep 0.5
import -window root "$shots/8-quit.png"
xdotool key Return
for _ in $(seq 1 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
! kill -0 "$pid" 2>/dev/null || fail "the program did not end after Yes"
echo "smoke: passed; screenshots in $shots"
