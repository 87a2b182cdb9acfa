# shellcheck shell=bash
# Sourced first by a script of .ci, by its own path
# (source "$(dirname "$0")/../lib/preamble.sh"; .ci/run's is
# "$(dirname "$0")/lib/preamble.sh"): errexit, nounset and
# pipefail; the checkout's root as the working folder; fail MESSAGE, which
# ends the script with its name and MESSAGE on standard error; and the
# known-bads' helpers, rejects and its kin (.ci/lib/rejects.sh).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
fail() { echo "${0##*/}: $*" >&2; exit 1; }
# shellcheck source=.ci/lib/rejects.sh
source .ci/lib/rejects.sh
