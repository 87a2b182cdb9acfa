# shellcheck shell=bash
# Sourced first by .ci/run and the checks of .ci, by its own path
# (source "$(dirname "$0")/../lib/preamble.sh"; .ci/run's is
# "$(dirname "$0")/lib/preamble.sh"); the scripts that record no known-bad
# of their own set their shell options themselves (.ci/fresh,
# .ci/docs/links, .ci/docs/names, .ci/source/fuzz, .ci/source/inlined,
# .ci/package/build-deb, .ci/release/make). It gives errexit, nounset and
# pipefail; the checkout's root as the working folder; fail MESSAGE, which
# ends the script with its name and MESSAGE on standard error; and the
# known-bads' helpers, rejects and its kin (.ci/lib/rejects.sh).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
fail() { echo "${0##*/}: $*" >&2; exit 1; }
# shellcheck source=.ci/lib/rejects.sh
source .ci/lib/rejects.sh
