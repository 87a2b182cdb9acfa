# shellcheck shell=bash
# Sourced by .ci/release/make and .ci/release/downloads: the bill, notices
# and bill of materials of a statically linked download, as
# .ci/release/notices makes them from the links' maps and the packages, and
# the checks that hold a download's notices to what the links took. The
# script that sources this defines fail MESSAGE and sources
# .ci/lib/ports.sh (os_release, candidate, port_apt).

notices_tool=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/release/notices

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

# notices_match NOTICE OWNERS MAP...: NOTICE names exactly the files of the
# bill of MAP: none missing, none that the links did not use.
notices_match() {
    local notice=$1 owners=$2 named used scratch
    shift 2
    scratch=$(mktemp -d)
    bill "$owners" "$@" >"$scratch/bill"
    named=$(awk '/^    [^ ]/ { print $1 }' "$notice" | LC_ALL=C sort)
    used=$(cut -d'|' -f6 "$scratch/bill" | sed 's|.*/||' | LC_ALL=C sort)
    rm -rf "$scratch"
    [[ $named == "$used" ]] || fail "${notice##*/} does not name what the links took:" \
        "$(diff <(echo "$used") <(echo "$named") | sed -n 's/^</ lacks/p; s/^>/ names, unused,/p' | tr '\n' ';')"
}

# The checks below hold a notice against what it is not made from: the
# links' dependency files (not their maps), the package indices and
# fields (not the bill's reading of them), the copyright files' own words.

# depended NOTICE OWNERS DEPFILE...: the start files that NOTICE names are
# exactly the packaged object files that the links' dependency files list,
# and each archive that it names is one they list; every file of the C
# library there is its port's (OWNERS').
depended() {
    local notice=$1 owners=$2 scratch path named listed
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
    named=$(awk '/^    [^ ]/ && $1 ~ /\.o$/ { print $1 }' "$notice" | LC_ALL=C sort)
    listed=$(sed -n 's|.*/||; /\.o$/p' "$scratch/packaged" | LC_ALL=C sort -u)
    [[ $named == "$listed" ]] || fail "${notice##*/} names the start files '$(paste -sd ' ' <<<"$named")'," \
        "the links read '$(paste -sd ' ' <<<"$listed")'"
    while read -r path; do
        grep -q "/$path\$" "$scratch/packaged" || fail "${notice##*/} names $path, which the links did not read"
    done < <(awk '/^    [^ ]/ && $1 ~ /\.a$/ { print $1 }' "$notice")
    rm -rf "$scratch"
}

# sourced NOTICE APT ARCH OUT_DIR: each package of NOTICE is named with the
# version that it has and the source that built it, as the package itself
# says: a port's, by its index in the private apt APT (.ci/lib/ports.sh); the
# machine's, by dpkg, where a repackaging's Built-Using names the source.
# The C library's source, glibc-source of that version, lies in OUT_DIR,
# listed in its SHA256SUMS, as the index gives it.
sourced() {
    local notice=$1 apt=$2 arch=$3 out=$4 package version source source_version record built
    while read -r package version source source_version; do
        if [[ $package == libc6-dev ]]; then
            record=$(port_apt "$apt" apt-cache show "$package:$arch=$version" 2>/dev/null) ||
                fail "${notice##*/}: the $arch port's index has no $package $version"
            built=$(sed -n 's/^Source: //p' <<<"$record" | head -1)
            [[ $built == *' ('*')' ]] || built="${built:-$package} ($version)"
            [[ "$source ($source_version)" == "$built" ]] ||
                fail "${notice##*/}: $package $version is built from $built, not from $source $source_version"
        else
            record=$(dpkg-query -W -f '${Version}|${source:Package}|${source:Version}|${Built-Using}' "$package" 2>/dev/null) ||
                fail "${notice##*/}: no package $package"
            IFS='|' read -r _ built _ _ <<<"$record"
            [[ ${record%%|*} == "$version" ]] || fail "${notice##*/}: $package is ${record%%|*}, not $version"
            if [[ -n ${record##*|} ]]; then
                [[ $(tr ',' '\n' <<<"${record##*|}" | sed 's/^ *//') == *"$source (= $source_version)"* ]] ||
                    fail "${notice##*/}: $package is built from what its Built-Using names (${record##*|}), not from $source $source_version"
            else
                [[ "$built|$source_version" == "$(cut -d'|' -f2,3 <<<"$record")" && $source == "$built" ]] ||
                    fail "${notice##*/}: $package is built from $(cut -d'|' -f2,3 <<<"$record" | tr '|' ' '), not from $source $source_version"
            fi
        fi
        if [[ $source == glibc ]]; then
            record=$out/glibc-source_${source_version#*:}_all.deb
            [[ -f $record ]] || fail "${notice##*/}: the source of $source $source_version, ${record##*/}, is not beside the download"
            grep -q " ${record##*/}\$" "$out/SHA256SUMS" || fail "SHA256SUMS does not list ${record##*/}"
            [[ $(dpkg-deb -f "$record" Package Version | paste -sd ' ') == "Package: glibc-source Version: $source_version" ]] ||
                fail "${record##*/} is not glibc-source $source_version"
            [[ $(sha256sum <"$record" | cut -d' ' -f1) == \
                "$(port_apt "$apt" apt-cache show "glibc-source=$source_version" | sed -n 's/^SHA256: //p' | head -1)" ]] ||
                fail "${record##*/} is not the glibc-source that the signed index gives"
        fi
    done < <(sed -n 's/^\([^ ]*\) \([^ ,]*\), built from the Debian source package \([^ ]*\) \([^ ]*\)$/\1 \2 \3 \4/p' "$notice")
}

# licensed NOTICE DIR MAP...: each licence that NOTICE gives is the one that
# its package's copyright file (DIR/licenses/PACKAGE.copyright) gives the
# parts that the links of MAP took: for a machine-readable file, the
# licences of the stanzas that cover the members' sources; for prose, the
# words of the file: the GNU C Library's Lesser GPL, version 2.1 or later,
# and GCC's runtime library exception, which the GPL of its runtime must
# carry (WITH GCC-exception-3.1).
licensed() {
    local notice=$1 dir=$2 package file what licence copyright path expected
    shift 2
    while IFS='|' read -r package file what licence; do
        copyright=$dir/licenses/$package.copyright
        [[ -f $copyright ]] || fail "${notice##*/}: no licenses/$package.copyright"
        if machine_readable "$copyright"; then
            expected=$("$notices_tool" licence "$copyright" "$what" "$file" "$@") || exit 1
            [[ $licence == "$expected" ]] ||
                fail "${notice##*/}: $file is '$licence', but its copyright file gives the parts taken '$expected'"
            continue
        fi
        case $licence in
        LGPL-2.1-or-later)
            if ! grep -q 'GNU Lesser General Public' "$copyright" ||
                ! grep -q 'version 2\.1 of the License, or (at your option) any later' "$copyright"; then
                fail "${notice##*/}: $file is '$licence', which its copyright file does not give"
            fi ;;
        'GPL-3.0-or-later WITH GCC-exception-3.1')
            if ! grep -qi 'GCC RUNTIME LIBRARY EXCEPTION' "$copyright" || ! grep -q 'version 3' "$copyright"; then
                fail "${notice##*/}: $file is '$licence', which its copyright file does not give"
            fi ;;
        *)
            fail "${notice##*/}: $file is '$licence', which its prose copyright file does not give$(
                ! grep -qi 'RUNTIME LIBRARY EXCEPTION' "$copyright" || echo ': it grants the GCC runtime library exception')" ;;
        esac
    done < <(awk '/^[^ ].*, built from the Debian source package / { package = $1 }
        /^    [^ ]/ { file = $1; sub(/^    [^ ]+ +/, ""); i = index($0, ": ")
                     print package "|" file "|" substr($0, 1, i - 1) "|" substr($0, i + 2) }' "$notice")
}

# purl_value TEXT: TEXT as a package URL's version or qualifier value
# holds it, percent-encoded.
purl_value() {
    local text=${1//%/%25}
    text=${text//+/%2B} text=${text//:/%3A} text=${text//\~/%7E}
    echo "${text//@/%40}"
}

# bom_matches NOTICE BOM ARCHIVE [ARCH]: the bill of materials BOM lists for
# the download ARCHIVE exactly the packages and files that its NOTICE
# names, each with the same versions, source and licences (the package's
# the sum of its files'); each package's URL names the source package and
# version that NOTICE names (upstream=), and that source package is a
# component of BOM's own, by the source's URL (arch=source); the C library's
# URL names the Debian architecture ARCH of the download; and BOM names
# the machine's Debian release as the operating system.
bom_matches() {
    local notice=$1 bom=$2 archive=$3 arch=${4-} noticed listed distro package version source source_version
    distro=$(os_release VERSION_ID)
    noticed=$({
        awk '/^[^ ].*, built from the Debian source package / { head = $1 " " $2 " " $9 " " $10; sub(/,/, "", head) }
            /^    [^ ]/ { file = $1; sub(/^    [^ ]+ +/, ""); i = index($0, ": "); print head " " file ": " substr($0, i + 2) }' \
            "$notice"
        while read -r package version source source_version; do
            echo "$package upstream=$(purl_value "$source@$source_version")"
            echo "$package source pkg:deb/debian/$source@$(purl_value "$source_version")?arch=source&distro=debian-$distro"
            echo "$package licence $(awk -v package="$package" '/^[^ ]/ { this = $1 == package }
                this && /^    [^ ]/ { sub(/^[^:]*: /, ""); gsub(/ AND /, "\n"); print }' "$notice" |
                LC_ALL=C sort -u | sed ':a;N;$!ba;s/\n/ AND /g')"
        done < <(sed -n 's/^\([^ ]*\) \([^ ,]*\), built from the Debian source package \([^ ]*\) \([^ ]*\)$/\1 \2 \3 \4/p' "$notice")
        [[ -z $arch ]] || echo "libc6-dev arch=$arch"
        echo "operating-system debian $distro"
    } | LC_ALL=C sort)
    listed=$({
        jq -r --arg archive "$archive" '. as $bom | .components[] | select(.name == $archive) | .components[]
        | ("\(.name) \(.version) \(.pedigree.ancestors[0].name) \(.pedigree.ancestors[0].version) " as $head
           | .properties[] | select(.name == "consoletools:linked-file") | $head + .value),
          "\(.name) upstream=\(.purl | capture("[?&]upstream=(?<v>[^&]*)").v)",
          (.name as $name | .pedigree.ancestors[0] as $source | $bom.components[]
           | select(.type == "library" and .name == $source.name and .version == $source.version)
           | "\($name) source \(.purl)"),
          "\(.name) licence \(.licenses[0].expression)",
          (select(.name == "libc6-dev") | "libc6-dev arch=\(.purl | capture("[?&]arch=(?<v>[^&]*)").v)")' "$bom"
        jq -r '.components[] | select(.type == "operating-system") | "operating-system \(.name) \(.version)"' "$bom"
    } | LC_ALL=C sort)
    [[ $noticed == "$listed" ]] || fail "${bom##*/} does not list what $archive's notices name:" \
        "$(diff <(echo "$noticed") <(echo "$listed") | sed -n 's/^</ lacks/p; s/^>/ lists, unnamed,/p' | tr '\n' ';')"
}

# secured NOTICE APT ARCH: NOTICE says which security fixes its C library
# lacks exactly where the machine's Debian's security archive does not
# build for ARCH, as the archive's InRelease in the private apt APT lists
# its architectures: there, that it lacks those of the newest C library
# of the archive's first architecture's port, with that version's
# changelog; elsewhere nothing.
secured() {
    local notice=$1 apt=$2 arch=$3 suite release arches current
    suite=$(os_release VERSION_CODENAME)-security
    release=$(grep -lx "Codename: $suite" "$apt"/lists/*_InRelease 2>/dev/null | sed -n 1p)
    [[ -n $release ]] || fail "the private apt $apt holds no InRelease of $suite"
    arches=$(sed -n 's/^Architectures: //p' "$release")
    if [[ " $arches " == *" $arch "* ]]; then
        ! grep -q '^Security fixes: ' "$notice" ||
            fail "${notice##*/} says security fixes are lacking, but $suite builds for $arch ($arches)"
        return 0
    fi
    current=$(candidate "$apt" "libc6-dev:${arches%% *}")
    grep -q '^Security fixes: ' "$notice" ||
        fail "${notice##*/} does not say which security fixes it lacks: $suite builds for $arches, not for $arch"
    [[ $(tr '\n' ' ' <"$notice") == *"lacks the fixes of $current,"* ]] ||
        fail "${notice##*/} does not name the fixes of $current, the C library of $suite"
    grep -qF "> glibc ($current) " "$notice" ||
        fail "${notice##*/} does not quote the changelog of glibc $current"
}

# newest NOTICE OWNERS APT ARCH: the C library that the download links, as
# OWNERS says it was unpacked, is the newest that the private apt APT gives
# for ARCH, and NOTICE names that version.
newest() {
    local notice=$1 owners=$2 apt=$3 arch=$4 linked named candidate
    linked=$(awk '$1 == "libc6-dev" && $NF ~ /\/libc\.a$/ { print $2; exit }' "$owners")
    named=$(sed -n 's/^libc6-dev \([^ ,]*\), built from .*/\1/p' "$notice")
    candidate=$(candidate "$apt" "libc6-dev:$arch")
    [[ -n $linked && $linked == "$candidate" ]] ||
        fail "the download links the C library ${linked:-of no port}, not its $arch port's newest, $candidate"
    [[ $named == "$linked" ]] || fail "${notice##*/} names the C library ${named:-nowhere}, the links took $linked"
}
