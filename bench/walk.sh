#!/usr/bin/env bash
# Times whole runs of rangescan and of the baseline program on the same
# ranges, alternating A B A B, and prints a Markdown table of the median
# wall-clock times and their ratio. Fails if the two programs' outputs differ.
#
#   bench/walk.sh [BUILD_DIR [RANGE ...]]     (RUNS=N sets runs per program)
#
# BUILD_DIR defaults to build/bench (cmake --preset bench); each RANGE is
# "LOWER UPPER". By default: 0..1000000, -536870912..536870912 and the whole
# 32-bit range.
set -euo pipefail

build=${1:-build/bench}
shift || true
ranges=("$@")
if ((${#ranges[@]} == 0)); then
    ranges=("0 1000000" "-536870912 536870912" "-2147483648 2147483647")
fi
runs=${RUNS:-3}
programs=("$build/rangescan/rangescan" "$build/bench/rangescan_baseline")
for program in "${programs[@]}"; do
    [[ -x $program ]] || { echo "walk.sh: $program is not built" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Seconds of one run of $1 on the range $2; its output goes to $3.
seconds() {
    local start end
    start=$(date +%s%N)
    printf '%s' "$2" | "$1" >"$3"
    end=$(date +%s%N)
    awk -v ns=$((end - start)) 'BEGIN { printf "%.3f", ns / 1e9 }'
}

median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

echo "| range | rangescan (s) | baseline (s) | ratio |"
echo "|---|---:|---:|---:|"
for range in "${ranges[@]}"; do
    a=()
    b=()
    for ((i = 0; i < runs; ++i)); do
        a+=("$(seconds "${programs[0]}" "$range" "$work/a")")
        b+=("$(seconds "${programs[1]}" "$range" "$work/b")")
        cmp -s "$work/a" "$work/b" || { echo "walk.sh: outputs differ on $range" >&2; exit 1; }
    done
    ma=$(median "${a[@]}")
    mb=$(median "${b[@]}")
    ratio=$(awk -v a="$ma" -v b="$mb" 'BEGIN { printf "%.3f", a / b }')
    echo "| ${range/ /..} | $ma | $mb | $ratio |"
done
