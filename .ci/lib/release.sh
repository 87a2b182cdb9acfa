# shellcheck shell=bash
# Sourced by .ci/release/make, .ci/release/downloads, .ci/source/target,
# .ci/source/windows, .ci/package/build-deb, .ci/docs/generated and
# .ci/lib/packages.sh: what a release is made of, and on which Debian, as
# .ci/data/downloads.tsv and debian.tsv give it, read by their columns'
# names (.ci/lib/data.sh).
# shellcheck source=.ci/lib/data.sh
source "$(dirname "${BASH_SOURCE[0]}")/data.sh"

# The release's Linux downloads, each as "ARCH|TRIPLET|EMULATOR|KIND"
# (downloads.tsv's columns of those names, EMULATOR empty where the machine
# runs ARCH's programs itself).
# shellcheck disable=SC2034 # read by the scripts that source this
download_arches=()
read_downloads() {
    local arch triplet emulator kind rows
    rows=$(data_columns downloads arch triplet emulator kind) || exit 1
    while IFS=$'\t' read -r arch triplet emulator kind; do
        [[ $emulator != - ]] || emulator=
        download_arches+=("$arch|$triplet|$emulator|$kind")
    done <<<"$rows"
}
read_downloads

# no_security CODENAME: the downloads, as .ci/data/debian.tsv lists them,
# whose port the security archive of the Debian release CODENAME does not
# build for, space-separated; nothing for none.
no_security() {
    local rows
    rows=$(data_columns debian codename no_security) || return 1
    awk -F'\t' -v debian="$1" '$1 == debian && $2 != "-" { print $2 }' <<<"$rows"
}

# releasing_codename: the Debian release that the project's releases are
# made on, .ci/data/debian.tsv's one row whose releases column says "yes".
releasing_codename() {
    local rows marked
    rows=$(data_columns debian codename releases) || return 1
    marked=$(awk -F'\t' '$2 == "yes" { print $1 }' <<<"$rows" | paste -sd' ')
    [[ -n $marked && $marked != *' '* ]] || {
        echo "$data_dir/debian.tsv: expected one row whose releases column says yes, found: ${marked:-none}" >&2
        return 1
    }
    echo "$marked"
}

# made_on CODENAME: each download's "ARCH|MADE" for a release made on the
# Debian release CODENAME, MADE being "yes" or the reason that
# downloads.tsv gives why it is not made; fails for a release that the
# table has no column for.
made_on() {
    local rows
    rows=$(data_columns downloads arch "$1") || return 1
    echo "${rows//$'\t'/|}"
}

# near_misses: "ARCH|NEAR" for each download whose programs, given as
# NEAR's, must be rejected (downloads.tsv's near_miss).
near_misses() {
    local rows
    rows=$(data_columns downloads arch near_miss) || return 1
    awk -F'\t' '$2 != "-" { print $1 "|" $2 }' <<<"$rows"
}
# The Windows download's programs, as objdump -f gives them.
# shellcheck disable=SC2034 # the same
windows_kind='pei-x86-64, i386:x86-64'

# tool TRIPLET NAME: the name of the binutils or compiler program NAME (g++,
# objdump, strip) for TRIPLET; this machine's own for x86_64.
tool() {
    if [[ $1 == x86_64-linux-gnu ]]; then echo "$2"; else echo "$1-$2"; fi
}

# release_version ROOT: the release's version, the project version of
# ROOT/CMakeLists.txt.
release_version() {
    sed -n 's/^    VERSION \([0-9.]*\)$/\1/p' "$1/CMakeLists.txt"
}

# pack DIR NAME EPOCH: the folder DIR/NAME as a .tar.gz on standard output,
# the same bytes whoever makes it: entries sorted by name, owned by 0/0, with
# the time EPOCH, modes 0644 and 0755 whatever the umask (each file's own
# bits for the others, less writing), and gzip's header without a name or
# time.
pack() {
    tar -C "$1" --sort=name --format=gnu --mtime="@$3" --owner=0 --group=0 --numeric-owner \
        --mode=u+rw,go=u,go-w -cf - "$2" | gzip -9n
}

# source_tarball ROOT OUT_DIR: makes OUT_DIR/consoletools-VERSION.tar.gz,
# the committed tree at HEAD of the checkout ROOT under one folder of that
# name, packed with the commit's time; prints its path. The Debian packaging
# (debian/) is left out: it is Debian's change to the upstream source, which
# the Debian source package carries on its own (.debian.tar.xz) beside this
# tarball.
source_tarball() {
    local name tree
    name=consoletools-$(release_version "$1")
    tree=$(mktemp -d)
    git -C "$1" archive --format=tar --prefix="$name/" HEAD -- . ':(exclude)debian' | tar -x -C "$tree"
    pack "$tree" "$name" "$(git -C "$1" log -1 --format=%ct HEAD)" >"$2/$name.tar.gz"
    rm -rf "$tree"
    echo "$2/$name.tar.gz"
}
