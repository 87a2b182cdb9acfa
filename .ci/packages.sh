# shellcheck shell=bash
# Sourced by .ci/run, which installs them, and .ci/lists, which holds
# docs/contributing.md's table of them to it: the Debian packages that CI
# needs on a fresh minimal Debian 12 or 13 system, by names that both
# releases have. Packages that another one only recommends are named too
# (build-essential for dpkg-buildpackage, llvm for clang's llvm-ar, iproute2
# for the loopback of Debian 13's sbuild, adequate for piuparts), and those
# that one only suggests (faketime and disorderfs for devscripts' debrepro),
# since recommends are not installed; npm brings the tools that CI takes from npm's registry
# (.ci/npm). The cross compilers of the release's downloads come from their
# rows (.ci/release.sh), x86_64's being the machine's g++. The i386 build
# needs the multilib package of the g++ that the release ships, which
# .ci/run installs once g++ is in.

# shellcheck source=.ci/release.sh
source "$(dirname "${BASH_SOURCE[0]}")/release.sh"
# shellcheck disable=SC2034 # read by the scripts that source this
ci_packages=(cmake ninja-build g++ libgtest-dev googletest libbenchmark-dev
    clang llvm libclang-rt-dev clang-tidy clang-format cppcheck shellcheck valgrind groff-base
    dpkg-dev build-essential debhelper lintian devscripts faketime disorderfs blhc
    diffoscope-minimal man-db mandoc file
    qemu-user hyperfine jq
    g++-mingw-w64-x86-64-posix wine wine64 strip-nondeterminism unzip
    sbuild mmdebstrap autopkgtest piuparts adequate uidmap iproute2 npm)
for entry in "${download_arches[@]}"; do
    IFS='|' read -r _ triplet _ _ <<<"$entry"
    [[ $triplet == x86_64-linux-gnu ]] || ci_packages+=("g++-$triplet")
done
unset entry triplet
