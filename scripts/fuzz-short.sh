#!/usr/bin/env bash
# Runs every fuzz target of a build tree briefly on its seed corpus.
# Usage: scripts/fuzz-short.sh BUILD_DIR   (FUZZ_SECONDS sets the time per target, default 20)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="$1"
seconds="${FUZZ_SECONDS:-20}"
shopt -s nullglob
targets=("$ROOT"/fuzz/*_fuzz.cpp)
[ ${#targets[@]} -eq 0 ] && exit 0
echo "== fuzz targets, ${seconds}s each"
for src in "${targets[@]}"; do
    name="$(basename "$src" .cpp)"
    corpus="$ROOT/fuzz/corpus/${name%_fuzz}"
    work="$(mktemp -d)"
    [ -d "$corpus" ] && cp -r "$corpus"/. "$work"/
    echo "-- $name"
    "$build_dir/$name" -max_total_time="$seconds" -max_len=16384 "$work" 2>&1 | tail -n 2
    rm -rf "$work"
done
