#!/usr/bin/env bash
# Runs every fuzz target of a build tree briefly on its seed corpus, as many at once as there
# are cores. Usage: scripts/fuzz-short.sh BUILD_DIR   (FUZZ_SECONDS sets the time per target,
# default 20)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="$1"
seconds="${FUZZ_SECONDS:-20}"
shopt -s nullglob
targets=("$ROOT"/fuzz/*_fuzz.cpp)
[ ${#targets[@]} -eq 0 ] && exit 0

# The targets that read whole songs: their seeds include the full 64-pattern song (34 KB) and the
# demo song the build makes (the song text target takes song files as well as text), and inputs
# may grow to 64 KiB, the song text to 128 KiB (past the demo's 100 KB text form); the other
# readers' files are small.
song_targets=" song_loader songinfo song_replay song_text "
song_max_len=65536
text_max_len=131072
other_max_len=16384
demo_song="$build_dir/work/SONG/DEMO.MVT"

# One target; its output is printed whole when it fails, else its last two lines.
run_one() {
    local src="$1" name corpus work log max_len status=0
    name="$(basename "$src" .cpp)"
    corpus="$ROOT/fuzz/corpus/${name%_fuzz}"
    work="$(mktemp -d)"
    log="$(mktemp)"
    [ -d "$corpus" ] && cp -r "$corpus"/. "$work"/
    max_len=$other_max_len
    if [[ "$song_targets" == *" ${name%_fuzz} "* ]]; then
        max_len=$song_max_len
        [ "${name%_fuzz}" == song_text ] && max_len=$text_max_len
        [ -f "$demo_song" ] && cp "$demo_song" "$work"/
    fi
    "$build_dir/$name" -max_total_time="$seconds" -max_len="$max_len" "$work" >"$log" 2>&1 ||
        status=$?
    { echo "-- $name"; if [ "$status" -eq 0 ]; then tail -n 2 "$log"; else cat "$log"; fi; }
    rm -rf "$work" "$log"
    return "$status"
}
export -f run_one
export ROOT build_dir seconds song_targets song_max_len text_max_len other_max_len demo_song

echo "== fuzz targets, ${seconds}s each, $(nproc) at once"
printf '%s\n' "${targets[@]}" | xargs -P "$(nproc)" -I{} bash -c 'run_one "$1"' _ {}
