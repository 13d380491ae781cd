#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a short while on its seed corpus.
set -euo pipefail
source "$(dirname "$0")/common.sh"
seconds="${FUZZ_SECONDS:-20}"
shopt -s nullglob
targets=("$ROOT"/fuzz/*_fuzz.cpp)
[ ${#targets[@]} -eq 0 ] && exit 0
echo "== fuzz targets, ${seconds}s each"
CC=clang CXX=clang++ build "$ROOT/build-fuzz" -DMARVOLT_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMARVOLT_BENCH=OFF
for src in "${targets[@]}"; do
    name="$(basename "$src" .cpp)"
    corpus="$ROOT/fuzz/corpus/${name%_fuzz}"
    work="$(mktemp -d)"
    [ -d "$corpus" ] && cp -r "$corpus"/. "$work"/
    "$ROOT/build-fuzz/$name" -max_total_time="$seconds" -max_len=16384 "$work" 2>&1 | tail -n 3
    rm -rf "$work"
done
