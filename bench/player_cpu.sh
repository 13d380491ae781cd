#!/usr/bin/env bash
# CPU of the tracker playing the demo song on its player screen against mvtplay playing the same
# song live, side by side over the same seconds, each in a terminal of its own (tmux, 80x50).
# Usage: bench/player_cpu.sh [build dir] [seconds] [view]   (view: 1 Notedots, 2 Values,
# 3 Track-18; default build, 20, 1). Both play through SDL's audio (dummy unless
# SDL_AUDIODRIVER says otherwise), so the ticks come from the audio callback in both.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
seconds="${2:-20}"
view="${3:-1}"
work="$(mktemp -d)"
sessions=(playercpu-tracker-$$ playercpu-mvtplay-$$)
cleanup() {
    for s in "${sessions[@]}"; do tmux kill-session -t "$s" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/SONG" "$work/INST"
cp "$build/work/MARVOL.GLY" "$build/work/MARVOL.PAL" "$work/"
cp "$build/work/SONG/DEMO.MVT" "$work/SONG/"
audio="SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}"

tmux new-session -d -s "${sessions[0]}" -x 80 -y 50 -c "$work" \
    "exec env -u DISPLAY $audio MARVOLT_DISPLAY=terminal $build/marvolt"
sleep 3
# Retrieve the demo song (its message page shows), then F5: the player screen plays it.
for k in C-r Enter F5; do tmux send-keys -t "${sessions[0]}" "$k"; sleep 1; done
for ((v = 1; v < view; ++v)); do tmux send-keys -t "${sessions[0]}" PgDn; sleep 0.3; done
tmux new-session -d -s "${sessions[1]}" -x 80 -y 50 -c "$work" \
    "exec env $audio $build/mvtplay SONG/DEMO.MVT"
sleep 2
tracker="$(tmux display-message -p -t "${sessions[0]}" '#{pane_pid}')"
player="$(tmux display-message -p -t "${sessions[1]}" '#{pane_pid}')"
tmux capture-pane -p -t "${sessions[0]}" | grep -q ' Player ' || {
    echo "the tracker is not on its player screen"
    exit 1
}

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
hz="$(getconf CLK_TCK)"
t0="$(ticks "$tracker")" p0="$(ticks "$player")"
sleep "$seconds"
t1="$(ticks "$tracker")" p1="$(ticks "$player")"
awk -v t="$((t1 - t0))" -v p="$((p1 - p0))" -v hz="$hz" -v s="$seconds" -v view="$view" 'BEGIN {
    tc = 100 * t / hz / s; pc = 100 * p / hz / s
    printf "tracker on the player screen (view %d): %.2f%% of one core\n", view, tc
    printf "mvtplay live:                          %.2f%% of one core\n", pc
    if (p > 0) printf "ratio: %.2f over %ss\n", t / p, s
}'
