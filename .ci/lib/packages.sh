# shellcheck shell=bash
# Sourced by .ci/run, which installs them: the Debian packages that CI
# installs on a fresh minimal Debian 12 or 13 system, those of
# .ci/data/packages.tsv whose ci column says so, g++-TRIPLET standing for
# the cross compiler of each download but x86_64's (.ci/lib/release.sh). The
# multilib package of the machine's g++, g++-N-multilib, can only be named
# once g++ is in: ci_packages_after_gxx holds its pattern, N for g++'s
# major version.

# shellcheck source=.ci/lib/release.sh
source "$(dirname "${BASH_SOURCE[0]}")/release.sh"
# shellcheck disable=SC2034 # read by the scripts that source this
ci_packages=() ci_packages_after_gxx=()
read_packages() {
    local package ci entry triplet rows
    rows=$(data_columns packages package ci) || exit 1
    while IFS=$'\t' read -r package ci; do
        [[ $ci == yes ]] || continue
        if [[ $package == *-N-* ]]; then
            ci_packages_after_gxx+=("$package")
        elif [[ $package == *TRIPLET* ]]; then
            for entry in "${download_arches[@]}"; do
                IFS='|' read -r _ triplet _ _ <<<"$entry"
                [[ $triplet == x86_64-linux-gnu ]] || ci_packages+=("${package/TRIPLET/$triplet}")
            done
        else
            ci_packages+=("$package")
        fi
    done <<<"$rows"
    mapfile -t ci_packages < <(printf '%s\n' "${ci_packages[@]}" | awk '!seen[$0]++')
}
read_packages
