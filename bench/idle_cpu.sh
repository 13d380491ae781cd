#!/usr/bin/env bash
# Reports the fraction of one core the tracker uses while idle on its start screen.
# Usage: bench/idle_cpu.sh [seconds] [display] [build-dir...]
#   display: window, terminal or none (default none); build dirs default to build/. With
#   several build dirs each is measured in turn, one line each, so that two builds compare in
#   one run. Everything the script starts is ended when it ends, however it ends.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-10}"
display="${2:-none}"
shift $(( $# < 2 ? $# : 2 ))
builds=("$@")
[ ${#builds[@]} -eq 0 ] && builds=("$root/build")

work="$(mktemp -d)"
pid=""
session=""
# SIGTERM first (a clean shutdown); what still runs a second later gets SIGKILL.
stop() {
    kill "$1" 2>/dev/null || return 0
    for _ in 1 2 3 4 5 6 7 8 9 10; do
        kill -0 "$1" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}
cleanup() {
    if [ -n "$pid" ]; then stop "$pid"; fi
    if [ -n "$session" ]; then tmux kill-session -t "$session" 2>/dev/null || true; fi
    exec 3>&- 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
hz="$(getconf CLK_TCK)"

measure() {
    local build="$1" dir="$work/run"
    rm -rf "$dir"
    mkdir -p "$dir"
    cp "$build/work/MARVOL.GLY" "$build/work/MARVOL.PAL" "$dir/"
    if [ "$display" = terminal ]; then
        session="idlebench-$$"
        # exec: the pane's own process is the tracker, so its id is the one to measure.
        tmux new-session -d -s "$session" -x 100 -y 55 -c "$dir" \
            "exec env MARVOLT_DISPLAY=terminal SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} '$build/marvolt'"
        pid="$(tmux display-message -p -t "$session" '#{pane_pid}')"
    else
        # Standard input is a pipe that stays open and silent: the script holds its writing end.
        mkfifo "$work/keys"
        (cd "$dir" && exec env MARVOLT_DISPLAY="$display" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" \
            "$build/marvolt" <"$work/keys" >/dev/null 2>&1) &
        pid=$!
        exec 3>"$work/keys"
    fi
    sleep 3 # start-up, and the card's rest after a second of silence
    local t0 t1
    t0="$(ticks "$pid")"
    sleep "$seconds"
    t1="$(ticks "$pid")"
    awk -v a="$t0" -v b="$t1" -v hz="$hz" -v s="$seconds" -v b2="$build" \
        'BEGIN { printf "idle CPU: %.2f%% of one core over %ss (%s)\n", 100 * (b - a) / hz / s, s, b2 }'
    stop "$pid"
    pid=""
    if [ -n "$session" ]; then tmux kill-session -t "$session" 2>/dev/null || true; session=""; fi
    exec 3>&- 2>/dev/null || true
    rm -f "$work/keys"
}

for build in "${builds[@]}"; do measure "$(cd "$build" && pwd)"; done
