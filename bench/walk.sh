#!/usr/bin/env bash
# Times whole runs of rangescan and of the baseline program on the same
# ranges with hyperfine: for each range, first checks that the two programs
# write the same bytes, then times both in one invocation (WARMUP warm-up
# runs and RUNS timed runs each, alternating program by program). Prints a
# Markdown table of the medians, their ratio rangescan / baseline and the
# cycles per number of each walk, and leaves hyperfine's Markdown and JSON
# exports for every range in OUT.
#
#   bench/walk.sh [BUILD_DIR [RANGE ...]]
#
# BUILD_DIR defaults to build/bench (cmake --preset bench); each RANGE is
# "LOWER UPPER". By default: 0..1000000, -536870912..536870912 and the whole
# 32-bit range. RUNS (default 3), WARMUP (default 1), OUT (default
# BUILD_DIR/walk) and CLOCK_MHZ (default: as BUILD_DIR/bench/clock_mhz
# measures it where that is built, else the largest "cpu MHz" that
# /proc/cpuinfo reports) may be set, and so may RANGESCAN and BASELINE, the
# paths of the two programs compared (another build of rangescan, such as a
# release's static download, against this one). With PAIRED=1 the runs are
# paired: RUNS rounds, each one run of rangescan and then one of the
# baseline, and the ratio is the median of the rounds' ratios.
#
# A second table sets the walk beside its floor, width by width: for each
# vector width that the processor runs (BUILD_DIR/bench/walk_width lists
# them), the walk at that width and the window test alone through the same
# build (BUILD_DIR/bench/floor WIDTH), timed the same way, with their ratio; and
# rangescan beside the floor of the widest width, which is what it picks.
set -euo pipefail

build=${1:-build/bench}
shift || true
ranges=("$@")
if ((${#ranges[@]} == 0)); then
    ranges=("0 1000000" "-536870912 536870912" "-2147483648 2147483647")
fi
runs=${RUNS:-3}
warmup=${WARMUP:-1}
paired=${PAIRED:-0}
out=${OUT:-$build/walk}
if [[ -z ${CLOCK_MHZ:-} && -x $build/bench/clock_mhz ]]; then
    CLOCK_MHZ=$("$build/bench/clock_mhz")
fi
clock=${CLOCK_MHZ:-$(awk -F: '/^cpu MHz/ { if ($2 > m) m = $2 } END { print m + 0 }' /proc/cpuinfo)}
rangescan=${RANGESCAN:-$build/rangescan/rangescan}
baseline=${BASELINE:-$build/bench/rangescan_baseline}
walk_width=$build/bench/walk_width
for program in "$rangescan" "$baseline" "$walk_width"; do
    [[ -x $program ]] || { echo "walk.sh: $program is not built" >&2; exit 1; }
done
mkdir -p "$out"

echo "| range | rangescan (s) | baseline (s) | ratio | rangescan (cycles/number) | baseline (cycles/number) |"
echo "|---|---:|---:|---:|---:|---:|"
for range in "${ranges[@]}"; do
    read -r lower upper <<<"$range"
    name="${lower}..${upper}"
    if ! cmp -s <(printf '%s' "$range" | "$rangescan") <(printf '%s' "$range" | "$baseline"); then
        echo "walk.sh: outputs differ on $name" >&2
        exit 1
    fi
    if [[ $paired == 1 ]]; then
        # Each round times one run of each program, back to back, so that
        # whatever the machine does meanwhile falls on both alike; the ratio
        # is the median of the rounds' ratios.
        for ((round = 0; round < runs; ++round)); do
            hyperfine --style none --warmup $((round == 0 ? warmup : 0)) --runs 1 \
                --export-json "$out/$name.round$round.json" \
                -n rangescan "printf '%s' '$range' | $rangescan" \
                -n baseline "printf '%s' '$range' | $baseline" >/dev/null 2>"$out/$name.log" ||
                { cat "$out/$name.log" >&2; exit 1; }
        done
        jq -s 'def median: sort | if length % 2 == 1 then .[length / 2 | floor]
                   else (.[length / 2 - 1] + .[length / 2]) / 2 end;
               [.[].results | map(.times[0])] as $rounds
               | {results: [{median: ($rounds | map(.[0]) | median)},
                            {median: ($rounds | map(.[1]) | median)}],
                  ratio: ($rounds | map(.[0] / .[1]) | median)}' \
            "$out/$name".round*.json >"$out/$name.json"
    else
        hyperfine --style none --warmup "$warmup" --runs "$runs" \
            --export-json "$out/$name.json" --export-markdown "$out/$name.md" \
            -n rangescan "printf '%s' '$range' | $rangescan" \
            -n baseline "printf '%s' '$range' | $baseline" >/dev/null 2>"$out/$name.log" ||
            { cat "$out/$name.log" >&2; exit 1; }
    fi
    jq -r --arg name "$name" --argjson numbers $((upper - lower + 1)) --argjson mhz "$clock" '
        [.results[].median] as [$a, $b]
        | (.ratio // ($a / $b)) as $ratio
        | def cycles(t): t * $mhz * 1e6 / $numbers | . * 100 | round / 100;
        "| \($name) | \($a * 1000 | round / 1000) | \($b * 1000 | round / 1000) | \($ratio * 1000 | round / 1000) | \(cycles($a)) | \(cycles($b)) |"
    ' "$out/$name.json"
done
echo
mapfile -t widths < <("$walk_width")
echo "| range | width | walk (s) | floor (s) | walk / floor |"
echo "|---|---|---:|---:|---:|"
for range in "${ranges[@]}"; do
    read -r lower upper <<<"$range"
    name="${lower}..${upper}"
    # Each width walks to the same hits as rangescan, and each floor counts
    # the same numbers in the window.
    hits=$(printf '%s' "$range" | "$rangescan" | sed 's/^Please enter min value: Please enter max value: //')
    counts=()
    for width in "${widths[@]}"; do
        [[ $(printf '%s' "$range" | "$walk_width" "$width") == "$hits" ]] ||
            { echo "walk.sh: the walk at $width differs from rangescan on $name" >&2; exit 1; }
        counts+=("$(printf '%s' "$range" | "$build/bench/floor" "$width")")
    done
    [[ $(printf '%s\n' "${counts[@]}" | sort -u | wc -l) == 1 ]] ||
        { echo "walk.sh: the floors count differently on $name: ${counts[*]}" >&2; exit 1; }
    for width in "${widths[@]}" rangescan; do
        walker=("$walk_width" "$width")
        floor="$build/bench/floor $width"
        if [[ $width == rangescan ]]; then
            walker=("$rangescan")
            floor="$build/bench/floor ${widths[0]}"
        fi
        hyperfine --style none --warmup "$warmup" --runs "$runs" --export-json "$out/$name.$width.json" \
            -n walk "printf '%s' '$range' | ${walker[*]}" -n floor "printf '%s' '$range' | $floor" \
            >/dev/null 2>"$out/$name.log" || { cat "$out/$name.log" >&2; exit 1; }
        label=$width
        [[ $width != rangescan ]] || label="rangescan, beside the ${widths[0]} floor"
        jq -r --arg name "$name" --arg what "$label" '
            [.results[].median] as [$a, $b]
            | "| \($name) | \($what) | \($a * 1000 | round / 1000) | \($b * 1000 | round / 1000) | \($a / $b * 100 | round / 100) |"
' "$out/$name.$width.json"
    done
done
echo
if [[ $paired == 1 ]]; then
    echo "Medians of $runs paired rounds after $warmup warm-up, the ratio the median of the rounds'; cycles at $clock MHz."
else
    echo "Medians of $runs runs after $warmup warm-up; cycles at $clock MHz."
fi
