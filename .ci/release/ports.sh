# shellcheck shell=bash
# Sourced by .ci/release/make and .ci/release/downloads: the C library that each
# Linux download links, which is its architecture's own Debian port (libc6-dev
# of that architecture, with the kernel headers that its headers include), at
# the newest version that the releasing Debian has, and that library's
# complete source (glibc-source of the same version). Debian's -cross
# packages carry an older copy of the same library, repackaged, whose
# source the mirror does not serve whole and which gets no security update.
#
# Everything is fetched through an apt configuration of its own, in a
# private folder of the run's own: the machine's own sources (read, never
# changed), every release architecture's package lists, no status of
# installed packages. apt checks each index against its signed Release
# file as it fetches it, and ports_init again whenever a run takes up the
# lists (lists_whole); each .deb is then held against the SHA256 that its
# index gives, whether it was just fetched or comes from the cache (PORTS_CACHE, by
# default ~/.cache/consoletools/ports, which also keeps the lists, so that a
# later run fetches only what changed). Runs at once share the cache
# without disturbing each other: each reads the lists of its own folder,
# copied from the cache's and put back under a lock (PORTS_CACHE/lock), and
# a .deb enters the cache whole, by a rename, once it matches its index.
# A query that apt cannot answer from the lists fails with apt's errors.
# Nothing is installed and no dpkg architecture is added. The script that
# sources this defines fail MESSAGE.

# The packages of a port that a download's build unpacks and links from.
port_packages=(libc6-dev linux-libc-dev)

# os_release FIELD: FIELD of this machine's /etc/os-release (VERSION_ID,
# VERSION_CODENAME).
os_release() {
    # shellcheck source=/dev/null # the machine's own
    (. /etc/os-release && printf '%s\n' "${!1}")
}

# machine_debian: this machine's Debian release, which the downloads are
# made on (the data's releasing one, but in a trial), as "Debian 12
# (bookworm)".
machine_debian() {
    echo "Debian $(os_release VERSION_ID) ($(os_release VERSION_CODENAME))"
}

# ports_cache: the folder of the fetched .debs, and of the private apt
# (ports_cache/apt).
ports_cache() {
    echo "${PORTS_CACHE:-${HOME:-/nonexistent}/.cache/consoletools/ports}"
}

# debian_arch TRIPLET: the Debian architecture whose programs TRIPLET's
# compiler makes (i686-linux-gnu: i386).
debian_arch() {
    dpkg-architecture -t "$1" -qDEB_TARGET_ARCH 2>/dev/null
}

# ports_init DIR ARCH...: DIR/apt.conf, a private apt for the Debian
# architectures ARCH, whose lists are the cache's, as a run last left them
# there (where DIR holds none yet), then brought up to date, and put back
# into the cache for the next run; with PORTS_LISTS=kept, with the lists
# that DIR holds, as they are: those that an earlier run fetched, so that a
# second builder, or a check of a release, reads the indices that the
# release was made from.
ports_init() {
    local dir=$1 arches cache
    shift
    arches=$(
        IFS=,
        echo "$*"
    )
    cache=$(ports_cache)
    mkdir -p "$dir"/{lists/partial,cache/archives/partial,preferences.d} "$cache/apt/lists"
    : >"$dir/status"
    cat >"$dir/apt.conf" <<EOF
Dir::State::Lists "$dir/lists";
Dir::State::status "$dir/status";
Dir::Cache "$dir/cache";
Dir::Etc::Preferences "/dev/null";
Dir::Etc::PreferencesParts "$dir/preferences.d";
APT::Architecture "$(dpkg --print-architecture)";
APT::Architectures "$arches";
Acquire::Languages "none";
Acquire::IndexTargets::deb::Contents-deb::DefaultEnabled "false";
APT::Sandbox::User "$(id -un)";
EOF
    # The cache's lists are only read, or replaced whole, under its lock.
    if ! compgen -G "$dir/lists/*_Packages*" >/dev/null; then
        flock -s "$cache/lock" find "$cache/apt/lists" -maxdepth 1 -type f ! -name lock -exec cp -p -t "$dir/lists" {} + ||
            fail "the cache's package lists ($cache/apt/lists) cannot be copied"
    fi
    if [[ ${PORTS_LISTS-} == kept ]]; then
        compgen -G "$dir/lists/*_Packages*" >/dev/null || fail "PORTS_LISTS=kept, but $dir holds no package lists"
        lists_whole "$dir"
        return 0
    fi
    port_apt "$dir" apt-get -q update >"$dir/update.log" 2>&1 ||
        fail "the package lists could not be fetched: $(grep -E '^(E|W):' "$dir/update.log" | head -3 | tr '\n' ' ')"
    lists_whole "$dir"
    # shellcheck disable=SC2016 # the inner shell's arguments
    flock "$cache/lock" bash -c 'rm -rf "$2.new" && mkdir "$2.new" &&
        find "$1" -maxdepth 1 -type f ! -name lock -exec cp -p -t "$2.new" {} + &&
        rm -rf "$2" && mv "$2.new" "$2"' _ "$dir/lists" "$cache/apt/lists" ||
        fail "the package lists cannot be put back into the cache ($cache/apt/lists)"
}

# lists_whole DIR: each package index of DIR's lists, read whole (apt's
# cat-file, whatever it is stored as), is the one that its suite's signed
# InRelease gives by its SHA256: apt checks an index when it fetches it,
# never when it reads it, and reads one cut short, or half replaced, as an
# index without the packages that it lost. Fails naming the index, as
# lists/ holds it (without the mirror's name).
lists_whole() {
    local list base rest suite path release expected found
    for list in "$1"/lists/*_Packages*; do
        [[ ${list##*/} =~ _Packages(\.(lz4|gz|xz|bz2|zst|lzma))?$ ]] || continue
        # MIRROR_dists_SUITE_COMPONENT_binary-ARCH_Packages[.EXT], whose
        # suite's InRelease is MIRROR_dists_SUITE_InRelease.
        base=${list##*/} rest=${list##*_dists_}
        suite=${rest%%_*} path=${rest#*_}
        path=${path%%_Packages*}
        release=${list%%_dists_*}_dists_${suite}_InRelease
        expected=$(awk -v path="${path//_//}/Packages" '/^SHA256:$/ { listing = 1; next } /^[^ ]/ { listing = 0 }
            listing && $3 == path { print $1 }' "$release" 2>/dev/null) || true
        found=$(/usr/lib/apt/apt-helper cat-file "$list" 2>/dev/null | sha256sum | cut -d' ' -f1) || true
        [[ -n $expected && $found == "$expected" ]] ||
            fail "lists/${base#*_}, the index of ${path##*binary-}'s packages in $suite, is not the one that its signed InRelease gives (expected SHA256 ${expected:-none}, found $found): cut short, or changed, since apt fetched it"
    done
}

# port_apt DIR COMMAND ARGS...: apt-cache or apt-get (COMMAND) with DIR's
# configuration, and its own cache of the lists (the binary one alone),
# which the machine's configuration may turn off (as container images do);
# the command line wins over any configuration file.
port_apt() {
    local dir=$1 command=$2
    shift 2
    APT_CONFIG=$dir/apt.conf "$command" -o Dir::Cache::pkgcache=pkgcache.bin -o Dir::Cache::srcpkgcache= "$@"
}

# port_query DIR ARGS...: what apt-cache ARGS says from DIR's lists; fails
# with apt's errors (its index files named without the mirror) where it
# cannot read them: a list cut short, or gone, is a fault, never an answer.
port_query() {
    local dir=$1 out errors status=0
    shift
    errors=$(mktemp)
    out=$(port_apt "$dir" apt-cache "$@" 2>"$errors") || status=$?
    grep -q '^E:' "$errors" || ((status != 0)) || { rm -f "$errors" && printf '%s\n' "$out" && return; }
    out=$(grep '^[EW]:' "$errors" | sed -E 's|/[^ ]*/lists/[^_ ]*_|lists/|g' | head -3 | paste -sd ' ')
    rm -f "$errors"
    fail "apt-cache $* cannot read the package lists (status $status): $out"
}

# candidate DIR PACKAGE: the version of PACKAGE (NAME or NAME:ARCH) that
# DIR's lists give as the newest; nothing where they have none. Fails where
# the lists cannot be read (port_query).
candidate() {
    local policy
    policy=$(port_query "$1" policy "$2") || exit 1
    sed -n 's/^  Candidate: //p' <<<"$policy" | grep -v '^(none)$' || true
}

# fetched DIR PACKAGE VERSION ARCH: the .deb of PACKAGE=VERSION for ARCH (all
# for glibc-source), from the cache or fetched into it, its SHA256 held
# against DIR's lists; prints its path. Fails, naming the file, where it
# cannot be fetched or does not match. A fetch lands in a folder of its own
# in the cache, and is renamed into place once it matches: no run sees
# another's half-written file.
fetched() {
    local dir=$1 package=$2 version=$3 arch=$4 cache record
    local file sum wanted=$2:$4=$3 partial
    cache=$(ports_cache)
    [[ $arch != all ]] || wanted=$package=$version
    file=$cache/${package}_${version#*:}_$arch.deb
    record=$(port_query "$dir" show "$wanted") || exit 1
    sum=$(sed -n 's/^SHA256: //p' <<<"$record" | head -1)
    [[ -n $sum ]] || fail "no index lists ${file##*/}"
    if [[ ! -f $file ]]; then
        mkdir -p "$cache"
        partial=$(mktemp -d "$cache/.fetching.XXXXXX")
        # apt's own words, without the addresses, which name the mirror.
        (cd "$partial" && port_apt "$dir" apt-get -q download "$wanted" >"$dir/$package-$arch.log" 2>&1) ||
            { rm -rf "$partial"; fail "${file##*/} could not be fetched: $(grep -m1 '^E:' "$dir/$package-$arch.log" |
                sed -E 's/^E: //; s|[a-z]+://[^ ]+ *||g; s/ *\[IP:[^]]*\]//; s/  +/ /g')"; }
        [[ $(cat "$partial"/*.deb | sha256sum | cut -d' ' -f1) == "$sum" ]] ||
            { rm -rf "$partial"; fail "${file##*/} fails its checksum: its SHA256 is not the one that the signed index gives"; }
        mv -f "$partial"/*.deb "$file"
        rmdir "$partial"
    fi
    [[ $(sha256sum <"$file" | cut -d' ' -f1) == "$sum" ]] ||
        fail "${file##*/} fails its checksum: its SHA256 is not the one that the signed index gives"
    echo "$file"
}

# port_root DIR ARCH ROOT: the newest port of the C library for ARCH,
# unpacked into ROOT as the .debs lay it out, and ROOT/owners, one
# "PACKAGE VERSION SOURCE SOURCE_VERSION ARCHITECTURE PATH" line for each
# file there; prints the C library's version. Fails where DIR's lists
# cannot be read, list no such port, or a .deb cannot be fetched whole: that
# the release's Debian has no port is the data's to say
# (.ci/data/downloads.tsv), never a fetch's.
port_root() {
    local dir=$1 arch=$2 root=$3 package version libc deb deb_arch fields record
    # Each step says its own failure: a caller may test this function's
    # status, which turns off errexit inside it.
    libc=$(candidate "$dir" "libc6-dev:$arch") || exit 1
    [[ -n $libc ]] || fail "no index lists libc6-dev for $arch"
    mkdir -p "$root"
    : >"$root/owners"
    for package in "${port_packages[@]}"; do
        # A package of every architecture (Debian 13's linux-libc-dev) is
        # listed as the machine's own, and fetched as all's.
        version=$(candidate "$dir" "$package:$arch") || exit 1
        [[ -n $version ]] || version=$(candidate "$dir" "$package") || exit 1
        [[ -n $version ]] || fail "no index lists $package for $arch"
        deb_arch=$arch
        record=$(port_query "$dir" show "$package=$version") || exit 1
        [[ $'\n'$record$'\n' != *$'\nArchitecture: all\n'* ]] || deb_arch=all
        deb=$(fetched "$dir" "$package" "$version" "$deb_arch") || exit 1
        dpkg-deb -x "$deb" "$root" || fail "${deb##*/} cannot be unpacked"
        fields=$(dpkg-deb -f "$deb" Package Version Source Architecture) || fail "${deb##*/} has no control fields"
        # shellcheck disable=SC2016 # awk's own fields
        dpkg-deb -c "$deb" | awk -v fields="$fields" -v root="$root" '
            BEGIN { n = split(fields, f, "\n")
                    for (i = 1; i <= n; i++) { split(f[i], kv, ": "); v[kv[1]] = kv[2] }
                    source = v["Source"] == "" ? v["Package"] : v["Source"]
                    source_version = v["Version"]
                    if (source ~ / \(/) { source_version = source; sub(/.* \(/, "", source_version)
                                          sub(/\)$/, "", source_version); sub(/ \(.*/, "", source) } }
            $1 !~ /^d/ { path = $6; sub(/^\./, "", path)
                         print v["Package"], v["Version"], source, source_version, v["Architecture"], root path }' >>"$root/owners" ||
            fail "${deb##*/} cannot be listed"
    done
    echo "$libc"
}
