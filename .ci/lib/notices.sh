# shellcheck shell=bash
# Sourced by .ci/release/make and .ci/release/downloads: what a statically
# linked download carries of other people's code, and the notices and bill of
# materials that say so. A static program carries members of its
# toolchain's libraries, so each download names every library and start
# file that its links took, the Debian package and version it came from,
# the source package and version it was built from, and its licence, with
# the licence texts beside. Everything is read from the links' own outputs
# (the linker's -Map, which a static build writes beside each program:
# cmake/Hardening.cmake) and from the packages; nothing is typed but what
# each library is part of. The script that sources this defines fail
# MESSAGE. No function here fails inside a pipeline or a substitution: each
# writes to a file, and its caller reads that.

# library_of PACKAGE FILE: "WHAT|UPSTREAM" for FILE of the Debian binary
# package PACKAGE: what it is part of, and the source package that built it
# (a regular expression): where PACKAGE only repackages a build (the -cross
# compilers' runtime, MinGW-w64's GCC), the Built-Using entry that it
# matches names the source. The package decides, not the file's name:
# crti.o and crtn.o are the C library's on most targets, GCC's on riscv64.
library_of() {
    case $1 in
    libc6-dev) echo 'the GNU C Library|glibc' ;;
    libgcc-[0-9]*-dev* | libstdc++-[0-9]*-dev* | gcc-mingw-w64-* | g++-mingw-w64-*)
        echo 'the GCC runtime libraries|gcc-[0-9]+' ;;
    mingw-w64-*-dev)
        case $2 in
        libwinpthread.a | libpthread.a) echo 'MinGW-w64 winpthreads|mingw-w64' ;;
        *) echo 'the MinGW-w64 runtime|mingw-w64' ;;
        esac ;;
    *) return 1 ;;
    esac
}

# prose_licence WHAT: the licence, as an SPDX expression, of a library whose
# copyright file is prose, not machine-readable (glibc's, GCC's).
prose_licence() {
    case $1 in
    'the GNU C Library') echo 'LGPL-2.1-or-later' ;;
    'the GCC runtime libraries') echo 'GPL-3.0-or-later WITH GCC-exception-3.1' ;;
    *) return 1 ;;
    esac
}

# map_files MAP...: "KIND PATH" for each toolchain file that the links of MAP
# took: "archive" for an archive that gave a member (the map's "Archive
# member included" section), "object" for an object file loaded from an
# absolute path (the start files, and the optimiser's output, which no
# package owns).
map_files() {
    awk '/^Archive member included/ { members = 1; next }
        /^(Discarded input sections|Memory Configuration|Allocating common symbols|As-needed library included)/ { members = 0 }
        members && /^\/[^ ]*\.a\(/ { sub(/\([^(]*$/, ""); line = "archive " $0 }
        /^LOAD \/.*\.o$/ { line = "object " $2 }
        line != "" && !seen[line]++ { print line }
        { line = "" }' "$@"
}

# members_of ARCHIVE MAP...: the members of ARCHIVE that the links of MAP
# took.
members_of() {
    local archive=$1 spelling member
    shift
    # A map spells an archive's path as the link found it (with ../).
    awk '/^\/[^ (]*\.a\([^)]*\)/ { sub(/\).*$/, ""); print }' "$@" | LC_ALL=C sort -u |
        while IFS='(' read -r spelling member; do
            [[ $(realpath -sm "$spelling") != "$archive" ]] || echo "$member"
        done
}

# owned OWNERS PATH...: "PACKAGE|VERSION|SOURCE|SOURCE_VERSION|COPYRIGHT|PATH"
# for each PATH that a package owns: for a path in OWNERS (the file that
# .ci/lib/ports.sh's port_root writes, /dev/null for none), the .deb unpacked
# there, whose copyright file lies in the same folder; otherwise the
# machine's package, as dpkg knows it, with its source read from
# Built-Using where it has that field. Nothing for a path that no package
# owns.
owned() {
    local owners=$1 path package version source source_version built_using root entry upstream
    local -A port_of owner_of
    shift
    while read -r package version source source_version path; do
        port_of[$path]="$package|$version|$source|$source_version"
    done <"$owners"
    # One query for all (dpkg-query -S reads its whole database each time),
    # by each path as the link named it and as its links resolve.
    while read -r package path; do
        owner_of[$path]=${package%%:*}
    done < <(for path in "$@"; do
        [[ -n ${port_of[$path]-} ]] || { echo "$path"; realpath "$path"; }
    done | xargs -r dpkg-query -S 2>/dev/null | grep -v '^diversion ' | sed 's/^\([^ ,]*\)[^ ]* /\1 /')
    root=$(dirname "$owners")
    for path in "$@"; do
        if [[ -n ${port_of[$path]-} ]]; then
            IFS='|' read -r package _ <<<"${port_of[$path]}"
            echo "${port_of[$path]}|$root/usr/share/doc/$package/copyright|$path"
            continue
        fi
        package=${owner_of[$path]-${owner_of[$(realpath "$path")]-}}
        package=${package%:}
        [[ -n $package ]] || continue
        IFS='|' read -r version source source_version built_using < <(dpkg-query -W \
            -f '${Version}|${source:Package}|${source:Version}|${Built-Using}\n' "$package")
        if [[ -n $built_using ]]; then
            entry=$(library_of "$package" "${path##*/}") || entry='|'
            upstream=${entry#*|}
            entry=$(tr ',' '\n' <<<"$built_using" | sed 's/^ *//' | grep -E "^($upstream) \(= " | head -1)
            if [[ -n $entry ]]; then
                source=${entry%% *}
                source_version=${entry#*(= }
                source_version=${source_version%)}
            fi
        fi
        echo "$package|$version|$source|$source_version|/usr/share/doc/$package/copyright|$path"
    done
}

# source_paths OBJECT...: for each OBJECT, in order, the source file that it
# was compiled from, as its debugging information names it (without a
# leading ./); an empty line where it has none (import stubs, stripped
# objects). One objdump reads them all.
source_paths() {
    local object
    local -A named
    while IFS=$'\t' read -r object path; do
        named[$object]=$path
    done < <(objdump -Wi "$@" 2>/dev/null | awk '
        /^[^ ].*:[ \t]+file format / { file = $0; sub(/:[ \t]+file format .*$/, "", file); sub(/^\n/, "", file); found = 0; next }
        !found && file != "" && /DW_AT_name/ { name = $0; sub(/^.*: /, "", name); sub(/^\.\//, "", name)
                                                print file "\t" name; found = 1 }')
    for object; do
        echo "${named[$object]-}"
    done
}

# stanza_licences COPYRIGHT PATH...: the licences that the machine-readable
# copyright file COPYRIGHT gives the source files PATH (an empty PATH is a
# file the copyright cannot place, which only "Files: *" covers): for each,
# the License of the last Files: stanza whose patterns match it, as
# copyright-format 1.0 says; one per line, as SPDX identifiers (a name that
# SPDX does not list is LicenseRef-NAME).
stanza_licences() {
    local copyright=$1
    shift
    printf '%s\n' "$@" | awk -v copyright="$copyright" '
        function glob(p,   r, i, c) { r = "^"
            for (i = 1; i <= length(p); i++) { c = substr(p, i, 1)
                if (c == "*") r = r ".*"; else if (c == "?") r = r "."
                else if (c ~ /[][\\.^$+(){}|]/) r = r "\\" c; else r = r c }
            return r "$" }
        BEGIN { n = 0; field = ""
            while ((getline line < copyright) > 0) {
                if (line ~ /^Files:/) { n++; pats[n] = substr(line, 7); field = "files"; continue }
                if (line ~ /^License:/ && n > 0 && !(n in lic)) { l = substr(line, 9); gsub(/^ +| +$/, "", l); lic[n] = l }
                if (line ~ /^[^ \t]/) field = ""
                else if (field == "files") pats[n] = pats[n] " " line } }
        { path = $0; found = ""
          for (i = 1; i <= n; i++) { k = split(pats[i], p, /[ \t]+/)
              for (j = 1; j <= k; j++) if (p[j] != "" && (path ~ glob(p[j]) || (path == "" && p[j] == "*"))) found = lic[i] }
          if (found == "") { print "no stanza of " copyright " covers " path > "/dev/stderr"; exit 1 }
          print found }' | while read -r name; do
        case $name in
        ZPL-2.1 | MIT | ISC | BSD-2-Clause | BSD-3-Clause) echo "$name" ;;
        BSD-3-clause) echo BSD-3-Clause ;;
        *) echo "LicenseRef-${name//[^A-Za-z0-9.-]/-}" ;;
        esac
    done
}

# machine_readable COPYRIGHT: the copyright file is in copyright-format 1.0.
machine_readable() {
    [[ $(head -1 "$1") == 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0'* ]]
}

# licence_of COPYRIGHT WHAT PATH MAP...: the licence of the toolchain file
# PATH, part of WHAT, as the links of MAP took it: where COPYRIGHT is
# machine-readable, the licences of the source files of the members taken
# (or of the object file itself), joined by AND; otherwise prose_licence's.
licence_of() {
    local copyright=$1 what=$2 path=$3 scratch members=() sources=() list
    shift 3
    if ! machine_readable "$copyright"; then
        prose_licence "$what" || fail "no licence is known for $what ($path), whose copyright file is prose"
        return
    fi
    scratch=$(mktemp -d)
    if [[ $path == *.a ]]; then
        members_of "$path" "$@" >"$scratch/members"
        mapfile -t members <"$scratch/members"
        (cd "$scratch" && ar x "$path" "${members[@]}") || fail "cannot read the members of $path"
        mapfile -t sources < <(source_paths "${members[@]/#/$scratch/}")
    else
        mapfile -t sources < <(source_paths "$path")
    fi
    stanza_licences "$copyright" "${sources[@]}" >"$scratch/licences" || { rm -rf "$scratch"; fail "$path: no licence"; }
    list=$(LC_ALL=C sort -u "$scratch/licences" | paste -sd '\n')
    rm -rf "$scratch"
    sed ':a;N;$!ba;s/\n/ AND /g' <<<"$list"
}

# bill OWNERS MAP...: the bill of what the links of MAP took, one line for
# each library and start file, sorted by path:
# "PACKAGE|VERSION|SOURCE|SOURCE_VERSION|COPYRIGHT|PATH|WHAT|LICENCE". The
# links' own objects, the build's libraries and the optimiser's output are
# owned by no package and left out; an archive that no package owns fails,
# and so does any part of the C library that is not OWNERS' (its port's).
bill() {
    local owners=$1 kind path scratch package version source source_version copyright entry what licence
    local -A kind_of
    shift
    scratch=$(mktemp -d)
    map_files "$@" >"$scratch/files"
    while read -r kind path; do
        kind_of[$(realpath -sm "$path")]=$kind
    done <"$scratch/files"
    ((${#kind_of[@]})) || fail "the maps $* name no file that the links took"
    owned "$owners" "${!kind_of[@]}" >"$scratch/owned"
    for path in "${!kind_of[@]}"; do
        [[ ${kind_of[$path]} != archive ]] || grep -qF "|$path" "$scratch/owned" ||
            fail "the link took members of $path, which no Debian package owns"
    done
    while IFS='|' read -r package version source source_version copyright path; do
        [[ $package != libc6-dev* ]] || awk -v path="$path" '$NF == path { found = 1 } END { exit !found }' "$owners" ||
            fail "the link took $path from $package, a C library that is not its port's"
        entry=$(library_of "$package" "${path##*/}") || fail "no licence is known for $path ($package)"
        what=${entry%|*}
        [[ -f $copyright ]] || fail "$package has no copyright file"
        licence=$(licence_of "$copyright" "$what" "$path" "$@") || exit 1
        echo "$package|$version|$source|$source_version|$copyright|$path|$what|$licence"
    done <"$scratch/owned" >"$scratch/bill"
    LC_ALL=C sort -t'|' -k6 "$scratch/bill"
    rm -rf "$scratch"
}

# common_licences COPYRIGHT...: the licence texts in /usr/share/common-licenses
# that the copyright files point to, by the names that they use.
common_licences() {
    grep -ohE '/usr/share/common-licenses/[A-Za-z0-9.+-]*[A-Za-z0-9+]' "$@" | sed 's|.*/||' | LC_ALL=C sort -u
}

# write_notices DIR TITLE SOURCE_TARBALL RELINK BILL: DIR/THIRD-PARTY-NOTICES,
# headed TITLE, which names every file of BILL by its package, with the
# source it was built from (for the C library, the glibc-source package
# that lies beside the download), and points to SOURCE_TARBALL for the
# programs' own source; RELINK is the paragraph that says how to build them
# again. DIR/licenses gets each package's Debian copyright file and the
# licence texts that those point to.
write_notices() {
    local dir=$1 title=$2 source_tarball=$3 relink=$4 bill=$5 package version source source_version
    local copyright path what licence last='' text
    mkdir -p "$dir/licenses"
    while IFS='|' read -r package _ _ _ copyright _; do
        cp -L "$copyright" "$dir/licenses/$package.copyright"
    done <"$bill"
    common_licences "$dir"/licenses/*.copyright >"$dir/licenses.list"
    while read -r text; do
        [[ -f /usr/share/common-licenses/$text ]] || fail "no /usr/share/common-licenses/$text, which a copyright file points to"
        cp -L "/usr/share/common-licenses/$text" "$dir/licenses/$text"
    done <"$dir/licenses.list"
    {
        cat <<EOF
Third-party notices: $title

The programs are linked statically. Besides their own code (MIT: LICENSE),
each carries parts of the libraries below, as the Debian packages named
built them. The list is the linkers': every library that the links took a
member from, and every start file that they loaded, each with the licence
of the parts taken. licenses/ holds each package's Debian copyright file,
which gives the authors and the licence terms of every part, and every
licence text that those files point to ($(paste -sd ' ' "$dir/licenses.list")).

The programs' own source, all of it, is the release's source tarball,
$source_tarball, published with this download.
$relink
EOF
        LC_ALL=C sort -t'|' -k1,1 -s "$bill" | while IFS='|' read -r package version source source_version _ path what licence; do
            if [[ $package != "$last" ]]; then
                printf '\n%s %s, built from the Debian source package %s %s\n' \
                    "$package" "$version" "$source" "$source_version"
                if [[ $source == glibc ]]; then
                    printf '  source: glibc-source_%s_all.deb, beside this download (Debian'\''s\n' "${source_version#*:}"
                    printf '  glibc-source package: the upstream tarball and Debian'\''s patches)\n'
                else
                    printf '  source: apt-get source %s=%s (Debian'\''s archive)\n' "$source" "$source_version"
                fi
                printf '  copyright: licenses/%s.copyright\n' "$package"
                last=$package
            fi
            printf '    %-20s %s: %s\n' "${path##*/}" "$what" "$licence"
        done
    } >"$dir/THIRD-PARTY-NOTICES"
    rm "$dir/licenses.list"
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
            path=$(map_files "$@" | awk -v file="$file" '{ n = split($2, p, "/") } p[n] == file { print $2; exit }')
            expected=$(licence_of "$copyright" "$what" "$(realpath -sm "$path")" "$@") || exit 1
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

# write_bom DIR VERSION EPOCH ARCHIVE=BILL...: the release's bill of
# materials on standard output, CycloneDX 1.6 JSON: each download ARCHIVE of
# DIR (its SHA-256), and within it each package whose files the links took
# (the BILL of its notices), with its version, licence and the files taken,
# and the Debian source package that built it as its ancestor. Package
# URLs are Debian's (pkg:deb), which vulnerability scanners match against
# Debian's security tracker. The commit's time is its timestamp, so two
# runs of one commit give the same bytes.
write_bom() {
    local dir=$1 version=$2 epoch=$3 entry sum scratch
    shift 3
    scratch=$(mktemp -d)
    for entry; do
        sum=$(sha256sum <"$dir/${entry%%=*}" | cut -d' ' -f1)
        awk -F'|' -v archive="${entry%%=*}" -v sum="$sum" -v OFS='\t' '
            { n = split($6, p, "/"); print archive, sum, $1, $2, $3, $4, p[n], $8 }' "${entry#*=}"
    done >"$scratch/rows"
    jq -R -s --arg version "$version" --arg time "$(date -u -d "@$epoch" +%FT%TZ)" \
        --arg distro "$(releasing_debian_id)" '
        def enc: gsub("%"; "%25") | gsub("\\+"; "%2B") | gsub(":"; "%3A") | gsub("~"; "%7E");
        def purl($name; $version; $qualifiers): "pkg:deb/debian/\($name)@\($version | enc)?\($qualifiers)distro=\($distro)";
        split("\n") | map(select(length > 0) | split("\t")
            | {archive: .[0], sum: .[1], package: .[2], version: .[3], source: .[4], source_version: .[5],
               file: .[6], licence: .[7]})
        | {bomFormat: "CycloneDX", specVersion: "1.6", version: 1,
           metadata: {timestamp: $time,
                      component: {type: "application", "bom-ref": "consoletools", name: "consoletools",
                                  version: $version, licenses: [{license: {id: "MIT"}}]}},
           components: (group_by(.archive) | map({
               type: "application", "bom-ref": .[0].archive, name: .[0].archive, version: $version,
               hashes: [{alg: "SHA-256", content: .[0].sum}],
               components: (group_by(.package) | map({
                   type: "library", "bom-ref": "\(.[0].archive)/\(.[0].package)", name: .[0].package,
                   version: .[0].version, purl: purl(.[0].package; .[0].version; ""),
                   licenses: [{expression: (map(.licence | split(" AND ")[]) | unique | join(" AND "))}],
                   pedigree: {ancestors: [{type: "library", "bom-ref": "\(.[0].archive)/\(.[0].package)/source",
                       name: .[0].source, version: .[0].source_version,
                       purl: purl(.[0].source; .[0].source_version; "arch=source&")}]},
                   properties: map({name: "consoletools:linked-file", value: "\(.file): \(.licence)"})}))}))}' \
        "$scratch/rows"
    rm -rf "$scratch"
}

# bom_matches NOTICE BOM ARCHIVE: the bill of materials BOM lists for the
# download ARCHIVE exactly the packages and files that its NOTICE names,
# each with the same versions, source and licence.
bom_matches() {
    local notice=$1 bom=$2 archive=$3 noticed listed
    noticed=$(awk '/^[^ ].*, built from the Debian source package / { head = $1 " " $2 " " $9 " " $10; sub(/,/, "", head) }
        /^    [^ ]/ { file = $1; sub(/^    [^ ]+ +/, ""); i = index($0, ": "); print head " " file ": " substr($0, i + 2) }' \
        "$notice" | LC_ALL=C sort)
    listed=$(jq -r --arg archive "$archive" '.components[] | select(.name == $archive) | .components[]
        | "\(.name) \(.version) \(.pedigree.ancestors[0].name) \(.pedigree.ancestors[0].version) " as $head
        | .properties[] | select(.name == "consoletools:linked-file") | $head + .value' "$bom" | LC_ALL=C sort)
    [[ $noticed == "$listed" ]] || fail "${bom##*/} does not list what $archive's notices name:" \
        "$(diff <(echo "$noticed") <(echo "$listed") | sed -n 's/^</ lacks/p; s/^>/ lists, unnamed,/p' | tr '\n' ';')"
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
