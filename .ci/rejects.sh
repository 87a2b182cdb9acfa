# shellcheck shell=bash
# Sourced by the .ci scripts whose checks are shown to bite on known-bad
# inputs; the script defines fail MESSAGE, which ends it.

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
}
