#!/usr/bin/env bash
# run_fuzz.sh TARGET SCRATCH SEEDS [libFuzzer flags...]
# Runs a fuzz target (or its replay build) over a fresh copy of its seed corpus.
set -euo pipefail
target=$1 scratch=$2 seeds=$3
shift 3
rm -rf "$scratch"
mkdir -p "$scratch"
cp -r "$seeds"/. "$scratch"/ 2>/dev/null || true
exec "$target" "$@" "$scratch"
