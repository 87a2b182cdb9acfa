#!/usr/bin/env bash
# Draws docs/walk.svg: the wall time of a whole run of rangescan, of the walk
# at each vector width that the processor runs (bench/walk_width), of the
# floor at the widest (bench/floor WIDTH) and of the baseline program against
# the length of the range, from 10^6 numbers to the whole 32-bit range, on
# log-log axes. Each range is centred on 0; hyperfine times the programs in
# one invocation (WARMUP warm-ups, RUNS runs each) and its JSON export, kept
# as BUILD_DIR/plot/walk.json, is what gnuplot draws.
#
#   bench/plot.sh [--draw-only] [BUILD_DIR]   (default build/bench; about ten minutes)
#
# --draw-only draws the picture again from the JSON of an earlier run.
set -euo pipefail
cd "$(dirname "$0")/.."

draw_only=false
if [[ ${1:-} == --draw-only ]]; then
    draw_only=true
    shift
fi
build=${1:-build/bench}
runs=${RUNS:-3}
warmup=${WARMUP:-1}
out=$build/plot
mkdir -p "$out" docs
lengths=1000000,10000000,100000000,1000000000,4294967296

# The curves: a title and the program that draws it, each program's path
# distinct from the others' (no one of them a prefix of another).
mapfile -t widths < <("$build/bench/walk_width")
curves=("rangescan|$build/rangescan/rangescan")
for width in "${widths[@]}"; do
    curves+=("walk at $width|$build/bench/walk_width $width")
done
curves+=("floor at ${widths[0]}|$build/bench/floor ${widths[0]}" "baseline|$build/bench/rangescan_baseline")
# A range of length L centred on 0 is -L/2 .. L/2 - 1.
# shellcheck disable=SC2016 # the shell that hyperfine starts expands it
bounds='$(( -{length} / 2 )) $(( {length} / 2 - 1 ))'
commands=()
for curve in "${curves[@]}"; do
    commands+=("printf '%d %d' $bounds | ${curve#*|}")
done
$draw_only || hyperfine --style basic --warmup "$warmup" --runs "$runs" -L length "$lengths" \
    --export-json "$out/walk.json" "${commands[@]}"

plots=()
for i in "${!curves[@]}"; do
    jq -r --arg program "${curves[i]#*|}" '.results[]
        | select(.command | endswith($program))
        | "\(.parameters.length) \(.median) \(.min) \(.max)"' "$out/walk.json" >"$out/curve$i.dat"
    plots+=("\"$out/curve$i.dat\" using 1:2:3:4 with yerrorlines lw 2 pt $((5 + i)) title \"${curves[i]%%|*}\"")
done

machine="$(awk -F': ' '/^model name/ { print $2; exit }' /proc/cpuinfo), one core"
gnuplot <<GNUPLOT
set terminal svg size 720,480 dynamic font "sans,12" background "white"
set output "docs/walk.svg"
set title "Whole runs over a range centred on 0 (median of $runs; bars: min to max)\n{/*0.8 $machine}"
set logscale xy
# The axis spans the ranges measured, from the first one on.
set autoscale xfix
set offsets graph 0.02, graph 0.02, 0, 0
set xlabel "numbers in the range"
set ylabel "wall time (s)"
set format x "10^{%L}"
set format y "10^{%L}"
set key top left
set grid
plot $(IFS=,; echo "${plots[*]}")
GNUPLOT
# gnuplot names every SVG "Gnuplot"; the title says what this one shows.
sed -i 's|<title>[^<]*</title>|<title>Wall time of whole runs of rangescan, of its walk at each width, of the floor and of the baseline against the length of the range</title>|' docs/walk.svg
echo "plot.sh: wrote docs/walk.svg"
