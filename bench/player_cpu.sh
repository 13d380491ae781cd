#!/usr/bin/env bash
# CPU of the tracker playing the demo song on its player screen against mvtplay playing the same
# song live, side by side over the same seconds. mvtplay runs in a terminal (tmux, 80x50); the
# tracker in one too, or in its window on $DISPLAY (an X server, Xvfb will do; needs xdotool).
# Usage: bench/player_cpu.sh [build dir] [seconds] [view] [terminal|window]
#   (view: 1 Notedots, 2 Values, 3 Track-18; default build, 20, 1, terminal). Both play through
#   SDL's audio (dummy unless SDL_AUDIODRIVER says otherwise): the audio callback ticks both.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
seconds="${2:-20}"
view="${3:-1}"
display="${4:-terminal}"
work="$(mktemp -d)"
sessions=(playercpu-tracker-$$ playercpu-mvtplay-$$)
window_pid=""
tracker=""
cleanup() {
    for s in "${sessions[@]}"; do tmux kill-session -t "$s" 2>/dev/null || true; done
    [ -n "$window_pid" ] && kill "$window_pid" 2>/dev/null || true
    # The tracker rewrites MARVOL.INI as it ends.
    for _ in $(seq 50); do [ -n "$tracker" ] && [ -e "/proc/$tracker" ] && sleep 0.1; done
    rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/SONG" "$work/INST"
cp "$build/work/MARVOL.GLY" "$build/work/MARVOL.PAL" "$work/"
cp "$build/work/SONG/DEMO.MVT" "$work/SONG/"
audio="SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}"

# Retrieve the demo song (its message page shows), then F5: the player screen plays it.
if [ "$display" = window ]; then
    (cd "$work" && exec env "$audio" "$build/marvolt" >/dev/null 2>&1) &
    window_pid=$!
    sleep 3
    keys=(ctrl+r Return F5) next=Next
    send() { xdotool key "$1"; }
    tracker="$window_pid"
else
    tmux new-session -d -s "${sessions[0]}" -x 80 -y 50 -c "$work" \
        "exec env -u DISPLAY $audio MARVOLT_DISPLAY=terminal $build/marvolt"
    sleep 3
    keys=(C-r Enter F5) next=PgDn
    send() { tmux send-keys -t "${sessions[0]}" "$1"; }
    tracker="$(tmux display-message -p -t "${sessions[0]}" '#{pane_pid}')"
fi
for k in "${keys[@]}"; do send "$k"; sleep 1; done
for ((v = 1; v < view; ++v)); do send "$next"; sleep 0.3; done
if [ "$display" != window ]; then
    tmux capture-pane -p -t "${sessions[0]}" | grep -q ' Player ' || {
        echo "the tracker is not on its player screen"
        exit 1
    }
fi
tmux new-session -d -s "${sessions[1]}" -x 80 -y 50 -c "$work" \
    "exec env $audio $build/mvtplay SONG/DEMO.MVT"
sleep 2
player="$(tmux display-message -p -t "${sessions[1]}" '#{pane_pid}')"

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
hz="$(getconf CLK_TCK)"
t0="$(ticks "$tracker")" p0="$(ticks "$player")"
sleep "$seconds"
t1="$(ticks "$tracker")" p1="$(ticks "$player")"
awk -v t="$((t1 - t0))" -v p="$((p1 - p0))" -v hz="$hz" -v s="$seconds" -v view="$view" \
    -v d="$display" 'BEGIN {
    tc = 100 * t / hz / s; pc = 100 * p / hz / s
    printf "tracker on the player screen (view %d, %s): %.2f%% of one core\n", view, d, tc
    printf "mvtplay live:                                  %.2f%% of one core\n", pc
    if (p > 0) printf "ratio: %.2f over %ss\n", t / p, s
}'
