#!/usr/bin/env bash
# Reports the fraction of one core the tracker uses while idle on its start screen.
# Usage: bench/idle_cpu.sh [seconds] [display]   (display: window, terminal or none; default none)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-10}"
display="${2:-none}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp "$root/build/work/MARVOL.GLY" "$root/build/work/MARVOL.PAL" "$work/"
cd "$work"
if [ "$display" = terminal ]; then
    tmux new-session -d -s idlebench -x 100 -y 55 "MARVOLT_DISPLAY=terminal $root/build/marvolt"
    sleep 3
    pid="$(pgrep -n -f "$root/build/marvolt")"
else
    sleep 3600 | MARVOLT_DISPLAY="$display" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" "$root/build/marvolt" >/dev/null &
    sleep 3
    pid="$(pgrep -n -f "$root/build/marvolt")"
fi
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
hz="$(getconf CLK_TCK)"
t0="$(ticks)"
sleep "$seconds"
t1="$(ticks)"
kill "$pid" 2>/dev/null || true
[ "$display" = terminal ] && tmux kill-session -t idlebench 2>/dev/null || true
awk -v a="$t0" -v b="$t1" -v hz="$hz" -v s="$seconds" 'BEGIN { printf "idle CPU: %.2f%% of one core over %ss\n", 100 * (b - a) / hz / s, s }'
