# shellcheck shell=bash
# Sourced by .ci/run, after .ci/lib/preamble.sh (fail, rejects): the
# harness that runs CI's steps. step NAME COMMAND runs COMMAND (a bash
# command line) in the foreground; spawn ID NAME COMMAND runs it in the
# background, and await ID waits for it; each command of a step runs under
# errexit ($chain), and a step that fails fails the run (failed NAME
# STATUS), with the table so far; table prints each step's minutes. The
# first foreground steps must be those of first_steps, in that order.
# KNOWN_BADS_SEEN names the run's record of known-bads (kept where the
# caller's environment names it, else in a scratch folder that the run's
# end removes, with every background step still running). Sourcing it
# gives the harness a known-bad of each thing it relies on, before any step.

base=$(date +%s)
logs=$(mktemp -d)
# Each known-bad that a check rejects is recorded here (.ci/lib/rejects.sh),
# and the record held to the index of them all at the end; one given is
# kept, for .ci/known-bads --write to make the index anew from.
export KNOWN_BADS_SEEN=${KNOWN_BADS_SEEN:-$logs/known-bads-seen}
: >"$KNOWN_BADS_SEEN"
rows=()        # NAME|FIRST|LAST|WHERE|CPU, seconds since the run began; CPU: ticks
background=()  # the process groups still running, ended with the run
finish() {
    local pid
    for pid in "${background[@]}"; do kill -- "-$pid" 2>/dev/null || true; done
    rm -rf "$logs"
}
trap finish EXIT
now() { echo $(($(date +%s) - base)); }
clock() { printf '%d:%02d' $(($1 / 60)) $(($1 % 60)); }
# A step's processor time is that of the processes that it waited for, as
# the kernel counts them for a shell that ran it alone (/proc/PID/stat's
# cutime and cstime, in ticks): a guide to where the minutes go on a
# machine of fewer cores, which no check reads.
tick=$(getconf CLK_TCK)
# shellcheck disable=SC2016 # the shell's own $$, expanded where it runs
children_ticks='read -r stat </proc/$$/stat; set -- ${stat##*) }; echo $((${14} + ${15}))'
table() {
    local row name first last where cpu
    printf '\n%-48s %7s %7s %7s  %s\n' step began minutes cpu where
    for row in "${rows[@]}"; do
        IFS='|' read -r name first last where cpu <<<"$row"
        printf '%-48s %7s %7s %7s  %s\n' "$name" "$(clock "$first")" "$(clock $((last - first)))" \
            "$(clock $((cpu / tick)))" "$where"
    done
    printf '%-48s %7s %7s %7s\n' 'whole run' '0:00' "$(clock "$(now)")" "$(clock $(($(eval "$children_ticks") / tick)))"
}
failed() { # failed NAME STATUS
    echo "ci: step '$1' failed with status $2" >&2
    table >&2
    exit "$2"
}

# A step's COMMAND runs its commands one after the other, under errexit, so
# that the first that fails ends it, named with its status: "a; b", never
# "a && b", where errexit would not end it on a's failure but at the end.
# shellcheck disable=SC2016 # the inner shell's $BASH_COMMAND, $? and $1
chain='trap '\''printf "ci: %s failed with status %d\n" "$BASH_COMMAND" "$?" >&2'\'' ERR; eval "$1"'

# spawn ID NAME COMMAND: COMMAND (a bash command line) in the background, in
# a process group of its own with no terminal and its output in a log, which
# ends by writing its status and its end. One that fails says so at once on
# the run's standard error, with its log, whatever runs in the foreground;
# the run fails when the foreground step ends. A step that has ended is
# awaited before the next foreground step begins; whatever is still running,
# after the last one.
declare -A spawned
spawn() {
    printf '== [%s] %s: started in the background\n' "$(clock "$(now)")" "$2"
    # shellcheck disable=SC2016,SC2094 # the inner bash's script, its arguments in $1...; the log is read once its writer has ended
    setsid bash -c 'status=0; bash -euo pipefail -c "$5" chain "$1" || status=$?
        echo "$status $(($(date +%s) - $2)) $(eval "$4")" >"$3"
        if ((status != 0)); then
            { printf "== [%d:%02d] background step %s failed with status %d; its log:\n" \
                $((($(date +%s) - $2) / 60)) $((($(date +%s) - $2) % 60)) "$6" "$status"
              cat "$7"; echo "== end of its log; the run fails once the foreground step ends"; } >&3
        fi
        exit "$status"' \
        spawn "$3" "$base" "$logs/$1.done" "$children_ticks" "$chain" "$2" "$logs/$1.log" \
        3>&2 </dev/null >"$logs/$1.log" 2>&1 &
    spawned[$1]="$!|$(now)|$2"
    background+=("$!")
}
# await ID: shows ID's log once it has ended; fails the run, naming the
# step, if it failed.
await() {
    local pid first name status last cpu
    IFS='|' read -r pid first name <<<"${spawned[$1]}"
    printf '== [%s] %s: awaited\n' "$(clock "$(now)")" "$name"
    wait "$pid" || true
    read -r status last cpu <"$logs/$1.done" || { status=1 last=$(now) cpu=0; }
    # A failed step's log was shown when it failed.
    ((status != 0)) || cat "$logs/$1.log"
    rows+=("$name|$first|$last|background|$cpu")
    unset "spawned[$1]"
    ((status == 0)) || failed "$name" "$status"
}
reap() { # awaits every background step that has ended
    local id
    for id in "${!spawned[@]}"; do
        [[ ! -e $logs/$id.done ]] || await "$id"
    done
}

# The first foreground steps, in this order: the install, then the checks
# that read the tree alone, so that a doc or a script at fault fails the
# run in its first minutes; step fails the run on any other order.
first_steps=('installing what the machine lacks'
    'checks of the tree alone: generated docs, names, links, format, shellcheck')
foreground=0 # the foreground steps begun

# step NAME COMMAND: COMMAND (a bash command line) in the foreground, its
# output shown as it comes.
step() {
    local first status=0 ticks
    if ((foreground < ${#first_steps[@]})) && [[ $1 != "${first_steps[foreground]}" ]]; then
        echo "ci: expected step $((foreground + 1)) to be '${first_steps[foreground]}', found '$1'" >&2
        exit 1
    fi
    foreground=$((foreground + 1))
    reap
    first=$(now)
    printf '== [%s] %s\n' "$(clock "$first")" "$1"
    # Its own shell counts its processor time, since this one's also counts
    # the background steps that end meanwhile.
    # shellcheck disable=SC2016 # the inner bash's script, its arguments in $1...
    bash -c 'status=0; bash -euo pipefail -c "$4" chain "$1" || status=$?; eval "$2" >"$3"; exit "$status"' \
        step "$2" "$children_ticks" "$logs/step.cpu" "$chain" || status=$?
    read -r ticks <"$logs/step.cpu" || ticks=0
    rows+=("$1|$first|$(now)||$ticks")
    ((status == 0)) || failed "$1" "$status"
}

# The harness's own known-bads, before any step, each in a subshell of its
# own (rejects'), so that none is a step of the run's: a step whose second
# command fails must end there, named by it; a foreground step that fails
# must fail the run with its status; a background step that fails must say
# so at once, with its status (in a subshell that waits for it); a step
# other than the checks of the tree alone after the install must fail the
# run; and rejects must refuse a known-bad that passes, and one that fails
# on another message than the one given.
rejects 'ci: false failed with status 1' bash -euo pipefail -c "$chain" chain 'true; false; true'
failing_step() { foreground=${#first_steps[@]}; step 'a known-bad step' 'true; exit 3'; }
rejects "ci: step 'a known-bad step' failed with status 3" failing_step
spawned_failing() { (spawn known-bad 'a known-bad background step' 'exit 3' >/dev/null && wait) && return 1; }
rejects 'background step a known-bad background step failed with status 3; its log:' spawned_failing
misordered() { foreground=1; step 'tests (dev preset)' true; }
rejects "ci: expected step 2 to be '${first_steps[1]}', found 'tests (dev preset)'" misordered
rejects "passes a known-bad input, which it must reject on 'a message'" rejects 'a message' true
rejects "fails, but not on 'a message': another message" rejects 'a message' bash -c 'echo another message >&2; exit 1'
