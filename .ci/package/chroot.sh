# shellcheck shell=bash
# Sourced by the scripts that build and test the package in clean systems
# (.ci/package/chroots, .ci/package/sbuild, .ci/package/cross); the script
# defines fail MESSAGE, which ends it, and one that builds (built_in) sources
# .ci/lib/hardening.sh.

# The chroots and the test beds: tar archives that mmdebstrap makes once,
# then reused.
chroot_tarball() { echo "$HOME/.cache/sbuild/$1-$(dpkg-architecture -qDEB_BUILD_ARCH).tar"; }
testbed_tarball() { echo "$HOME/.cache/autopkgtest/$1-$(dpkg-architecture -qDEB_BUILD_ARCH).tar"; }

# sbuild's unshare backend maps root's ids to a subordinate range, which a
# fresh machine does not have; uidmap gives newuidmap and newgidmap.
if [[ $(id -u) -eq 0 ]]; then
    for file in /etc/subuid /etc/subgid; do
        grep -q '^root:' "$file" 2>/dev/null || echo 'root:100000:65536' >>"$file"
    done
fi

# tarball FILE VARIANT RELEASE [MMDEBSTRAP_OPTION...]: makes FILE, a tar
# archive of a fresh RELEASE system, unless FILE is one already. A cache that
# is anything else (a directory, a partial file) is made again, never used.
# Unstable's Release file on the mirror may have expired, so its date is not
# checked.
tarball() {
    local file=$1 variant=$2 release=$3
    shift 3
    if [[ -f $file ]] && tar -tf "$file" >/dev/null 2>&1; then
        return
    fi
    echo "== making $file"
    [[ $release == unstable ]] && set -- "$@" --aptopt='Acquire::Check-Valid-Until "false"'
    rm -rf "$file" "$file.new"
    mkdir -p "$(dirname "$file")"
    mmdebstrap --quiet --format=tar --variant="$variant" "$@" "$release" "$file.new" </dev/null
    mv "$file.new" "$file"
}
chroot_of() { tarball "$(chroot_tarball "$1")" buildd "$1"; }
testbed_of() { tarball "$(testbed_tarball "$1")" apt "$1" --include=apt-utils; }

# The release whose build piuparts installs, upgrades, removes and purges
# in a clean system, one alone for its minutes: Debian 13, the newest with a
# test bed of its own.
# shellcheck disable=SC2034 # read by the scripts that source this one
piuparts_release=trixie

# piuparts_of RELEASE: makes piuparts' base system of RELEASE, its test bed
# compressed (Debian 12's piuparts unpacks a base with tar -z), unless the
# base is a complete one already, newer than the test bed.
piuparts_tarball() { echo "$HOME/.cache/piuparts/$1-$(dpkg-architecture -qDEB_BUILD_ARCH).tgz"; }
piuparts_of() {
    local file testbed
    file=$(piuparts_tarball "$1") testbed=$(testbed_tarball "$1")
    testbed_of "$1"
    if [[ -f $file && $file -nt $testbed ]] && gzip -t "$file" 2>/dev/null; then
        return
    fi
    echo "== making $file"
    mkdir -p "$(dirname "$file")"
    gzip -1 -c "$testbed" >"$file.new"
    mv "$file.new" "$file"
}

# piuparts_options RELEASE LOG: sets piuparts_opts to piuparts' options for
# a test in a clean RELEASE system, its base piuparts_of's, from this
# machine's own Debian mirror (the archive of its release in its apt
# sources), the log in LOG; what adequate finds fails the test. An upgrade
# from the archive's version is tested once the archive has the package.
piuparts_options() {
    local codename mirror
    codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    # shellcheck disable=SC2016 # $(REPO_URI) is apt's field, not the shell's
    mirror=$(apt-get indextargets --format '$(REPO_URI)' "Codename: $codename" 'Label: Debian' \
        'Identifier: Packages' | sed -n 1p)
    [[ -n $mirror ]] || fail "apt's sources name no Debian archive of $codename, piuparts' mirror"
    # shellcheck disable=SC2034 # the caller's, which passes them on
    piuparts_opts=(--distribution="$1" --mirror="$mirror" --basetgz="$(piuparts_tarball "$1")"
        --log-file="$2" --fail-if-inadequate)
}

# piuparts_passed LOG: piuparts' LOG shows all its tests passed, and no
# error or failure.
piuparts_passed() {
    local faults
    if faults=$(grep -E '^[0-9]+m[0-9.]+s (ERROR|CRITICAL): |FAIL: ' "$1"); then
        fail "piuparts reports, in $1: $faults"
    fi
    grep -q 'INFO: PASS: All tests\.$' "$1" || fail "piuparts does not pass all its tests in $1"
}

# sbuild_passed DIR TOOL: sbuild's summary of the build in DIR says that
# TOOL (Lintian, Piuparts, Autopkgtest), which it ran, passed; else the
# log's section of TOOL's run is shown.
sbuild_passed() {
    if ! grep -q "^$2: pass\$" "$1"/*Z.build; then
        awk -v tool="${2,,}" '$0 == tool { shown = 1 } shown && /^\+-+\+$/ { exit } shown' "$1"/*Z.build >&2
        fail "sbuild's $2 run in $1 did not pass"
    fi
}

# built_in RELEASE DSC DIR [SBUILD_OPTION...]: sbuild of the source package
# DSC in a clean RELEASE chroot, its results in DIR; the build's log is shown
# on failure, and blhc reads it (flags_given). The distribution is the
# changelog's, so that the .changes names the one that the package was made
# for. lintian, piuparts and autopkgtest run where the options ask for them.
built_in() {
    local release=$1 dsc=$2 dir=$3 tool distribution no_runs=()
    shift 3
    for tool in lintian piuparts autopkgtest; do
        [[ " $* " == *" --run-$tool "* ]] || no_runs+=("--no-run-$tool")
    done
    distribution=$(dpkg-parsechangelog -l debian/changelog -S Distribution)
    chroot_of "$release"
    mkdir "$dir"
    if ! (cd "$dir" && sbuild --chroot-mode=unshare \
        --chroot="$release-$(dpkg-architecture -qDEB_BUILD_ARCH)" --dist="$distribution" "${no_runs[@]}" \
        --no-apt-upgrade --no-apt-distupgrade "$@" \
        "$dsc" </dev/null >"$dir.log" 2>&1); then
        tail -n 80 "$dir"/*Z.build >&2 || cat "$dir.log" >&2
        fail "sbuild $* could not build the source package in a clean $release chroot"
    fi
    # A cross build's flags are its host architecture's (Debian 13's blhc
    # would hold arm64's to amd64's, -fcf-protection among them).
    local option host=()
    for option; do
        [[ $option != --host=* ]] || host=(--arch="${option#--host=}")
    done
    flags_given "${host[@]}" "$dir"/*Z.build
}

# configured_once DIR: no option stands twice on the CMake line of the build
# in DIR, as one that the rules add and debhelper adds too would.
configured_once() {
    local line twice
    line=$(grep -h -m 1 -E '^\s*cd obj-[^ ]+ && (.* )?cmake -D' "$1"/*Z.build) ||
        fail "the build in $1 shows no CMake configure line"
    twice=$(grep -o -E ' -D[A-Za-z_]+' <<<"$line" | sort | uniq -d)
    [[ -z $twice ]] || fail "the build in $1 gives CMake these options twice:$twice"
}

# ran_tests DIR: the build in DIR ran the whole suite, and every test passed.
ran_tests() {
    if ! grep -h '^100% tests passed, 0 tests failed out of' "$1"/*Z.build; then
        grep -h -E -A3 'dh_auto_configure|dh_auto_test|tests failed|BUILD_TESTING' "$1"/*Z.build >&2 || true
        fail "the build in $1 did not run the test suite"
    fi
}

# installed_no_tests DIR: the build in DIR installed neither GoogleTest's
# sources nor a test library.
installed_no_tests() {
    ! grep -E '^Setting up (googletest|libgtest|libgmock)' "$1"/*Z.build ||
        fail "the build in $1 installed GoogleTest"
}

# threads_given DIR N: the build in DIR, given parallel=N, runs its tests
# with TEST_THREADS=N, the threads that the exhaustive tests start.
threads_given() {
    grep -q -E "^\s*(\S+ )*TEST_THREADS=$2 (\S+ )*dh_auto_test" "$1"/*Z.build ||
        fail "the build in $1 does not give its tests the build's $2 threads"
}

# log_gates: the log checks reject a build log that shows their fault (an
# option given twice, no test run, GoogleTest installed, no test threads
# given, a tool that sbuild ran failing), in a scratch folder of their own.
log_gates() {
    local dir tool
    dir=$(mktemp -d)
    printf '%s\n' '	cd obj-x86_64-linux-gnu && cmake -DCMAKE_BUILD_TYPE=None -DBUILD_TESTING:BOOL=OFF -DBUILD_TESTING=OFF ..' \
        'dh_auto_test -O--buildsystem=cmake+ninja' 'Setting up googletest (1.12.1-0.2) ...' \
        'Lintian: warn' 'Piuparts: fail' 'Autopkgtest: no tests' >"$dir/gate-1970-01-01T00:00:00Z.build"
    rejects 'options twice: -DBUILD_TESTING' configured_once "$dir"
    rejects 'did not run the test suite' ran_tests "$dir"
    rejects 'installed GoogleTest' installed_no_tests "$dir"
    rejects "does not give its tests the build's 2 threads" threads_given "$dir" 2
    for tool in Lintian Piuparts Autopkgtest; do
        rejects "sbuild's $tool run in $dir did not pass" sbuild_passed "$dir" "$tool"
    done
    rm -rf "$dir"
}

# source_package DIR: the source package of HEAD (.ci/package/build-deb
# --source), made in DIR; prints the .dsc's path.
source_package() {
    .ci/package/build-deb --source "$1" >/dev/null
    echo "$1/consoletools_$(dpkg-parsechangelog -l debian/changelog -S Version).dsc"
}
