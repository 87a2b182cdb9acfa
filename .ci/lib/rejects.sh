# shellcheck shell=bash
# Sourced by .ci/lib/preamble.sh, for the .ci scripts whose checks are
# shown to bite on known-bad inputs; the caller's fail MESSAGE ends the
# script. Each rejection is recorded where the run keeps its record
# (KNOWN_BADS_SEEN, a file that .ci/run's harness, .ci/lib/harness.sh,
# names), which .ci/known-bads holds to the index of every known-bad,
# .ci/data/known-bads.tsv.

rejects_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

# seen WHAT INPUT: records that this script rejected the known-bad INPUT on
# WHAT, the checkout's folder in either as ROOT; nothing where the run
# keeps no record.
seen() {
    [[ -n ${KNOWN_BADS_SEEN-} ]] || return 0
    local what=${1//[$'\t\n']/ } input=${2//[$'\t\n']/ }
    what=${what//"$rejects_root"/ROOT} input=${input//"$rejects_root"/ROOT}
    printf '%s\t%s\t%s\n' "${0##*/}" "$what" "${input:--}" >>"$KNOWN_BADS_SEEN"
}

# rejects WHAT COMMAND...: COMMAND, a check given a known-bad input, must
# fail, and say WHAT on standard error: the check bites, and on that fault.
rejects() {
    local what=$1 message
    shift
    if message=$( ("$@") 2>&1 >/dev/null); then
        fail "'$*' passes a known-bad input, which it must reject on '$what'"
    fi
    grep -qF -- "$what" <<<"$message" || fail "'$*' fails, but not on '$what': $message"
    echo "ok: rejected, as it must be, on '$what': $*"
    seen "$what" "$*"
}

# rejected WHAT: a check rejected a known-bad input, as its script saw in a
# way of its own; said, and recorded as rejects does.
rejected() {
    echo "ok: rejected, as it must be: $1"
    seen "$1" -
}

# gates BUILD NAME...: the gates of the build tree BUILD (its CTest tests
# labelled gates, tests/gates/CMakeLists.txt) are NAME and
# Gates.fixture_built, and each passes: it rejects its fixture.
gates() {
    local build=$1 listed
    shift
    listed=$(ctest --test-dir "$build" -N -L gates | sed -n 's/^ *Test *#[0-9]*: //p' | LC_ALL=C sort)
    [[ $listed == "$(printf '%s\n' Gates.fixture_built "$@" | LC_ALL=C sort)" ]] ||
        fail "the gates of $build are '${listed//$'\n'/ }'"
    ctest --test-dir "$build" -L gates --output-on-failure >&2 || fail "a gate of $build passes its fixture"
    local name
    for name; do seen "$name rejects its fixture" "$build"; done
}
