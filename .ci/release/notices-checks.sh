# shellcheck shell=bash
# The checks that hold a download's notices and bill of materials, which
# .ci/release/notices (beside) writes, to what the links took, sourced by
# .ci/release/downloads; and that writer's path (notices_tool) and its bill
# of what the links of a statically linked download took (bill), which
# .ci/release/make sources it for. The script that sources this defines fail
# MESSAGE and sources .ci/release/ports.sh (os_release, candidate, port_apt,
# debian_arch) and .ci/lib/release.sh (download_arches).

notices_tool=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/notices

# bill OWNERS MAP...: the bill of what the links of MAP took, one line for
# each library and start file, sorted by path:
# "PACKAGE|VERSION|SOURCE|SOURCE_VERSION|COPYRIGHT|PATH|WHAT|LICENCE"
# (.ci/release/notices).
bill() {
    "$notices_tool" bill "$@"
}

# machine_readable COPYRIGHT: the copyright file is in copyright-format 1.0.
machine_readable() {
    [[ $(head -1 "$1") == 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0'* ]]
}

# The checks below read what a download's notices state from the data that
# .ci/release/notices writes beside them (FOLDER.notices.json, which
# .ci/release/make keeps as UNSTRIPPED_DIR/ARCH/notices.json), never from
# their sentences: stated holds the notices to that data, the others hold
# the data to what it is not made from.
notices_writer=.ci/release/notices

# differ EXPECTED FOUND: what the list FOUND (one item a line) lacks of the
# list EXPECTED and holds more, in one line: "lacks A, B; holds also C";
# nothing where they hold the same items.
differ() {
    local lacks more
    lacks=$(LC_ALL=C comm -23 <(LC_ALL=C sort -u <<<"$1" | sed '/^$/d') <(LC_ALL=C sort -u <<<"$2" | sed '/^$/d') |
        sed ':a;N;$!ba;s/\n/, /g')
    more=$(LC_ALL=C comm -13 <(LC_ALL=C sort -u <<<"$1" | sed '/^$/d') <(LC_ALL=C sort -u <<<"$2" | sed '/^$/d') |
        sed ':a;N;$!ba;s/\n/, /g')
    echo "${lacks:+lacks $lacks}${lacks:+${more:+; }}${more:+holds also $more}"
}

# data_fail DATA WHAT: fails, naming the data DATA (by its folder, the
# download's) and its writer.
data_fail() {
    fail "$(basename "$(dirname "$1")")/${1##*/} (the notices' data, written by $notices_writer): $2"
}

# stated NOTICE DATA: the notices NOTICE state each fact of their DATA,
# word for word: its title, each library's package, version, source and
# version, the file of its source and its copyright file, each file taken
# with what it is of and its licence, each licence text, each file of the
# release that they point to, and the security fixes lacked (the
# releases, the machines, the changelog and each line of its entries).
# Only the facts are sought, so the sentences around them may change.
stated() {
    local notice=$1 data=$2 fact missing=() where
    where=$(basename "$(dirname "$notice")")/${notice##*/}
    while IFS= read -r fact; do
        [[ -z $fact ]] || grep -qF -- "$fact" "$notice" || missing+=("'$fact'")
    done < <(jq -r '.title, (.libraries[] | .package, .version, .source, .source_version, .copyright,
            (.source_file // empty), (.files[] | .file, .what, .licence)),
        (.licence_texts[] | sub("^licenses/"; "")), .release_files[],
        (.security // empty | .debian, .suite, .machine, .linked, .current, .changelog, .builds_for[],
            (.entries[].text | split("\n")[] | sub(" +$"; "") | select(. != "")))' "$data" | awk '!seen[$0]++')
    ((${#missing[@]} == 0)) || fail "$where: expected every fact of ${data##*/} (both written by" \
        "$notices_writer), found ${#missing[@]} not stated: ${missing[*]}"
}

# notices_match DATA OWNERS MAP...: the notices' DATA names exactly the
# files of the bill of MAP: none missing, none that the links did not use.
notices_match() {
    local data=$1 owners=$2 named used scratch found
    shift 2
    scratch=$(mktemp -d)
    bill "$owners" "$@" >"$scratch/bill"
    named=$(jq -r '.libraries[].files[].file' "$data")
    used=$(cut -d'|' -f6 "$scratch/bill" | sed 's|.*/||')
    rm -rf "$scratch"
    found=$(differ "$used" "$named")
    [[ -z $found ]] || data_fail "$data" "expected the files that the links' maps name, found: $found"
}

# The checks below hold a notice's data against what it is not made from:
# the links' dependency files (not their maps), the package indices and
# fields (not the bill's reading of them), the copyright files' own words.

# depended DATA OWNERS DEPFILE...: the start files that DATA names are
# exactly the packaged object files that the links' dependency files list,
# and each archive that it names is one they list; every file of the C
# library there is its port's (OWNERS').
depended() {
    local data=$1 owners=$2 scratch path named listed found
    shift 2
    scratch=$(mktemp -d)
    sed 's/ *\\$//' "$@" | tr ' ' '\n' | sed -n 's/:$//; /^\//p' | xargs -r realpath -sm | LC_ALL=C sort -u >"$scratch/read"
    awk '{ print $NF }' "$owners" | LC_ALL=C sort >"$scratch/port"
    LC_ALL=C comm -12 "$scratch/read" "$scratch/port" >"$scratch/packaged"
    LC_ALL=C comm -23 "$scratch/read" "$scratch/port" | xargs -r dpkg-query -S 2>/dev/null |
        grep -v '^diversion ' >"$scratch/machine" || true
    ! grep '^libc6-dev' "$scratch/machine" >"$scratch/foreign" ||
        fail "the links read $(sed 's/^[^ ]* //' "$scratch/foreign" | paste -sd ' '), a C library that is not its port's"
    sed 's/^[^ ]* //' "$scratch/machine" >>"$scratch/packaged"
    named=$(jq -r '.libraries[].files[].file | select(endswith(".o"))' "$data")
    listed=$(sed -n 's|.*/||; /\.o$/p' "$scratch/packaged")
    found=$(differ "$listed" "$named")
    [[ -z $found ]] || data_fail "$data" "expected the start files that the links' dependency files list, found: $found"
    while read -r path; do
        grep -q "/$path\$" "$scratch/packaged" ||
            data_fail "$data" "expected archives that the links' dependency files list, found $path, which they do not"
    done < <(jq -r '.libraries[].files[].file | select(endswith(".a"))' "$data")
    rm -rf "$scratch"
}

# sourced DATA APT ARCH OUT_DIR: each package of the notices' DATA is named
# with the version that it has and the source that built it, as the
# package itself says: a port's, by its index in the private apt APT
# (.ci/release/ports.sh); the machine's, by dpkg, where a repackaging's
# Built-Using names the source. The C library's source, glibc-source of
# that version, lies in OUT_DIR as the index gives it.
sourced() {
    local data=$1 apt=$2 arch=$3 out=$4 package version source source_version source_file record built
    while IFS='|' read -r package version source source_version source_file; do
        if [[ $package == libc6-dev ]]; then
            # apt-cache show says nothing, and succeeds, for a version
            # that the index lacks.
            record=$(port_apt "$apt" apt-cache show "$package:$arch=$version" 2>/dev/null) || record=
            [[ -n $record ]] ||
                data_fail "$data" "expected a version of $package that the $arch port's index has, found $version"
            built=$(sed -n 's/^Source: //p' <<<"$record" | head -1)
            [[ $built == *' ('*')' ]] || built="${built:-$package} ($version)"
            [[ "$source ($source_version)" == "$built" ]] ||
                data_fail "$data" "expected $package $version built from $built, as its index says, found $source $source_version"
        else
            record=$(dpkg-query -W -f '${Version}|${source:Package}|${source:Version}|${Built-Using}' "$package" 2>/dev/null) ||
                data_fail "$data" "expected a package of the machine, found $package, which dpkg does not know"
            IFS='|' read -r _ built _ _ <<<"$record"
            [[ ${record%%|*} == "$version" ]] ||
                data_fail "$data" "expected $package ${record%%|*}, as dpkg says, found $version"
            if [[ -n ${record##*|} ]]; then
                [[ $(tr ',' '\n' <<<"${record##*|}" | sed 's/^ *//') == *"$source (= $source_version)"* ]] ||
                    data_fail "$data" "expected $package built from what its Built-Using names (${record##*|}), found $source $source_version"
            else
                [[ "$built|$source_version" == "$(cut -d'|' -f2,3 <<<"$record")" && $source == "$built" ]] ||
                    data_fail "$data" "expected $package built from $(cut -d'|' -f2,3 <<<"$record" | tr '|' ' '), as dpkg says, found $source $source_version"
            fi
        fi
        if [[ $source == glibc ]]; then
            record=$out/glibc-source_${source_version#*:}_all.deb
            [[ $source_file == "${record##*/}" ]] ||
                data_fail "$data" "expected the source of $source $source_version as ${record##*/}, the file that Debian's archive names, found ${source_file:-none}"
            [[ -f $record ]] || fail "the source of $source $source_version, ${record##*/}, is not beside the download in $out"
            [[ $(dpkg-deb -f "$record" Package Version | paste -sd ' ') == "Package: glibc-source Version: $source_version" ]] ||
                fail "${record##*/}: expected glibc-source $source_version, found $(dpkg-deb -f "$record" Package Version | paste -sd ' ')"
            [[ $(sha256sum <"$record" | cut -d' ' -f1) == \
                "$(port_apt "$apt" apt-cache show "glibc-source=$source_version" | sed -n 's/^SHA256: //p' | head -1)" ]] ||
                fail "${record##*/} is not the glibc-source that the signed index gives"
        fi
    done < <(jq -r '.libraries[] | "\(.package)|\(.version)|\(.source)|\(.source_version)|\(.source_file // "")"' "$data")
}

# released DATA OUT_DIR: every file of the release that the notices point to,
# as their DATA names them, is one that OUT_DIR's SHA256SUMS lists.
released() {
    local data=$1 out=$2 file
    while read -r file; do
        cut -d' ' -f3 "$out/SHA256SUMS" | grep -qxF -- "$file" ||
            data_fail "$data" "expected each file that its THIRD-PARTY-NOTICES points to among the release's files (SHA256SUMS), found $file, which SHA256SUMS does not list"
    done < <(jq -r '.release_files[]' "$data")
}

# licensed DATA DIR MAP...: each licence that the notices' DATA gives is
# the one that its package's copyright file (DIR/licenses/PACKAGE.copyright)
# gives the parts that the links of MAP took: for a machine-readable file,
# the licences of the stanzas that cover the members' sources; for prose,
# the words of the file: the GNU C Library's Lesser GPL, version 2.1 or
# later, and GCC's runtime library exception, which the GPL of its runtime
# must carry (WITH GCC-exception-3.1).
licensed() {
    local data=$1 dir=$2 package file what licence copyright expected
    shift 2
    while IFS='|' read -r package file what licence; do
        copyright=$dir/licenses/$package.copyright
        [[ -f $copyright ]] || fail "${dir##*/}: expected licenses/$package.copyright, as ${data##*/} names it, found none"
        if machine_readable "$copyright"; then
            expected=$("$notices_tool" licence "$copyright" "$what" "$file" "$@") || exit 1
            [[ $licence == "$expected" ]] ||
                data_fail "$data" "expected $file of $package '$expected', as its copyright file gives the parts taken, found '$licence'"
            continue
        fi
        case $licence in
        LGPL-2.1-or-later)
            if ! grep -q 'GNU Lesser General Public' "$copyright" ||
                ! grep -q 'version 2\.1 of the License, or (at your option) any later' "$copyright"; then
                data_fail "$data" "$file is '$licence', which its copyright file does not give"
            fi ;;
        'GPL-3.0-or-later WITH GCC-exception-3.1')
            if ! grep -qi 'GCC RUNTIME LIBRARY EXCEPTION' "$copyright" || ! grep -q 'version 3' "$copyright"; then
                data_fail "$data" "$file is '$licence', which its copyright file does not give"
            fi ;;
        *)
            data_fail "$data" "$file is '$licence', which its prose copyright file does not give$(
                ! grep -qi 'RUNTIME LIBRARY EXCEPTION' "$copyright" || echo ': it grants the GCC runtime library exception')" ;;
        esac
    done < <(jq -r '.libraries[] | .package as $package | .files[] | "\($package)|\(.file)|\(.what)|\(.licence)"' "$data")
}

# purl_value TEXT: TEXT as a package URL's version or qualifier value
# holds it: percent-encoded but the characters that the package URL
# standard leaves as they are (letters, digits, '.', '-', '_', '~', ':').
purl_value() {
    local text=${1//%/%25}
    text=${text//+/%2B}
    echo "${text//@/%40}"
}

# bom_matches DATA BOM ARCHIVE [ARCH]: the bill of materials BOM lists for
# the download ARCHIVE exactly the packages and files that its notices'
# DATA names, each with the same versions, source and licences (the
# package's the sum of its files'); each package's URL names the source
# package and version that DATA names (upstream=), and that source package
# is a component of BOM's own, by the source's URL (arch=source); the C
# library's URL names the Debian architecture ARCH of the download; the
# download's licence is MIT AND each licence of what it carries; and BOM
# names the machine's Debian release as the operating system.
bom_matches() {
    local data=$1 bom=$2 archive=$3 arch=${4-} noticed listed distro found
    distro=$(os_release VERSION_ID)
    noticed=$({
        jq -r --arg distro "$distro" --arg arch "$arch" '
            def purl_value: gsub("%"; "%25") | gsub("\\+"; "%2B") | gsub("@"; "%40");
            .libraries[] | "\(.package) \(.version) \(.source) \(.source_version)" as $head | .package as $package
            | ((.files[] | "\($head) \(.file): \(.licence)"),
               "\($package) upstream=\(.source + "@" + .source_version | purl_value)",
               "\($package) source pkg:deb/debian/\(.source)@\(.source_version | purl_value)?arch=source&distro=debian-\($distro)",
               "\($package) licence \([.files[].licence | split(" AND ")[]] | unique | join(" AND "))",
               (select(.package == "libc6-dev" and $arch != "") | "libc6-dev arch=\($arch)"))' "$data"
        jq -r --arg archive "$archive" '"\($archive) licence \((["MIT"] + ([.libraries[].files[].licence | split(" AND ")[]]
            | unique | map(if test(" WITH ") then "(\(.))" else . end))) | join(" AND "))"' "$data"
        echo "operating-system debian $distro"
    })
    listed=$({
        jq -r --arg archive "$archive" '. as $bom | .components[] | select(.name == $archive)
        | "\($archive) licence \(.licenses[0].expression)", (.components[]
        | ("\(.name) \(.version) \(.pedigree.ancestors[0].name) \(.pedigree.ancestors[0].version) " as $head
           | .properties[] | select(.name == "consoletools:linked-file") | $head + .value),
          "\(.name) upstream=\(.purl | capture("[?&]upstream=(?<v>[^&]*)").v)",
          (.name as $name | .pedigree.ancestors[0] as $source | $bom.components[]
           | select(.type == "library" and .name == $source.name and .version == $source.version)
           | "\($name) source \(.purl)"),
          "\(.name) licence \(.licenses[0].expression)",
          (select(.name == "libc6-dev") | "libc6-dev arch=\(.purl | capture("[?&]arch=(?<v>[^&]*)").v)"))' "$bom"
        jq -r '.components[] | select(.type == "operating-system") | "operating-system \(.name) \(.version)"' "$bom"
    })
    found=$(differ "$noticed" "$listed")
    [[ -z $found ]] || fail "${bom##*/} (written by $notices_writer): expected what ${data##*/} states of $archive, found:" \
        "$(sed 's/; /; it /; s/^/it /' <<<"$found")"
}

# graphed BOM: the dependency graph of the bill of materials BOM reaches,
# from its root (metadata.component), every component, the downloads' own
# and the operating system's and source packages' among them.
graphed() {
    local bom=$1 found
    found=$(differ "$(jq -r '.. | objects | select(has("bom-ref") and has("type")) | ."bom-ref"' "$bom" |
        grep -vx "$(jq -r '.metadata.component."bom-ref"' "$bom")" | grep -v '/source$')" \
        "$(jq -r '.metadata.component."bom-ref" as $root | .dependencies as $graph
            | def reach($seen): ($seen + [$graph[] | select(.ref as $r | $seen | index($r)) | .dependsOn[]] | unique)
              as $next | if $next == $seen then $seen else reach($next) end;
            reach([$root]) - [$root] | .[]' "$bom")")
    [[ -z $found ]] || fail "${bom##*/} (written by $notices_writer): expected its dependency graph to reach every component from its root, found: it $found"
}

# secured DATA APT ARCH OUT_DIR: the notices' DATA says which security
# fixes its C library lacks exactly where the machine's Debian's security
# archive does not build for ARCH, as the archive's InRelease in the private
# apt APT lists its architectures: there, that it lacks those of the
# newest C library of the archive's first architecture's port, with each
# entry of that version's changelog (its glibc-source in OUT_DIR, read by
# dpkg-parsechangelog) after the linked version, and no other, where
# OUT_DIR is given; the
# downloads that it names as those that the archive builds for are those
# of the InRelease's architectures, and its own machine is named, as
# README.md names them (.ci/data/downloads.tsv's arch); elsewhere nothing.
secured() {
    local data=$1 apt=$2 arch=$3 out=${4-} suite release arches current linked expected found scratch machine
    suite=$(os_release VERSION_CODENAME)-security
    release=$(grep -lx "Codename: $suite" "$apt"/lists/*_InRelease 2>/dev/null | sed -n 1p)
    [[ -n $release ]] || fail "the private apt $apt holds no InRelease of $suite"
    arches=$(sed -n 's/^Architectures: //p' "$release")
    if [[ " $arches " == *" $arch "* ]]; then
        [[ $(jq -r '.security' "$data") == null ]] ||
            data_fail "$data" "expected no security fixes lacked, since $suite builds for $arch ($arches), found that it lacks those of $(jq -r '.security.current' "$data")"
        return 0
    fi
    current=$(candidate "$apt" "libc6-dev:${arches%% *}")
    [[ $(jq -r '.security' "$data") != null ]] ||
        data_fail "$data" "expected the security fixes of $current that it lacks, since $suite builds for $arches, not for $arch; found none said"
    [[ $(jq -r '.security.current' "$data") == "$current" ]] ||
        data_fail "$data" "expected it to lack the fixes of $current, the C library of $suite, found $(jq -r '.security.current' "$data")"
    linked=$(jq -r '.libraries[] | select(.package == "libc6-dev") | .version' "$data")
    [[ $(jq -r '.security.linked' "$data") == "$linked" ]] ||
        data_fail "$data" "expected the security fixes lacked by the C library linked, $linked, found by $(jq -r '.security.linked' "$data")"
    # shellcheck disable=SC2154 # .ci/lib/release.sh's, which the caller sources
    expected=$(for entry in "${download_arches[@]}"; do
        IFS='|' read -r name triplet _ _ <<<"$entry"
        [[ " $arches " != *" $(debian_arch "$triplet") "* ]] || echo "$name"
    done)
    found=$(differ "$expected" "$(jq -r '.security.builds_for[]' "$data")")
    [[ -z $found ]] || data_fail "$data" "expected the downloads whose port $suite builds for ($arches), found: $found"
    machine=$(for entry in "${download_arches[@]}"; do
        IFS='|' read -r name triplet _ _ <<<"$entry"
        [[ $(debian_arch "$triplet") != "$arch" ]] || echo "$name"
    done)
    [[ $(jq -r '.security.machine' "$data") == "$machine" ]] ||
        data_fail "$data" "expected the download's machine as README.md names it, $machine, found $(jq -r '.security.machine' "$data")"
    [[ -z $out ]] && return 0
    scratch=$(mktemp -d)
    dpkg-deb --fsys-tarfile "$out/glibc-source_${current#*:}_all.deb" |
        tar -xO ./usr/share/doc/glibc-source/changelog.Debian.gz | gzip -dc >"$scratch/changelog"
    expected=$(dpkg-parsechangelog -l "$scratch/changelog" --since "$linked" --format rfc822 -S Version)
    rm -rf "$scratch"
    found=$(differ "$expected" "$(jq -r '.security.entries[].version' "$data")")
    [[ -z $found ]] || data_fail "$data" "expected the entries of the changelog of glibc-source $current after $linked, found: $found"
}

# newest DATA OWNERS APT ARCH: the C library that the download links, as
# OWNERS says it was unpacked, is the newest that the private apt APT gives
# for ARCH, and the notices' DATA names that version.
newest() {
    local data=$1 owners=$2 apt=$3 arch=$4 linked named candidate
    linked=$(awk '$1 == "libc6-dev" && $NF ~ /\/libc\.a$/ { print $2; exit }' "$owners")
    named=$(jq -r '.libraries[] | select(.package == "libc6-dev") | .version' "$data")
    candidate=$(candidate "$apt" "libc6-dev:$arch")
    [[ -n $linked && $linked == "$candidate" ]] ||
        fail "expected the download to link its $arch port's newest C library, $candidate, found ${linked:-none of a port}"
    [[ $named == "$linked" ]] || data_fail "$data" "expected the C library that the links took, $linked, found ${named:-none}"
}
