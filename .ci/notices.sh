# shellcheck shell=bash
# Sourced by .ci/release and .ci/downloads: the third-party notices of a
# statically linked download, made from its links' maps (the linker's -Map
# output, which a static build writes beside each program: cmake/Hardening.cmake).
# A static program carries members of its toolchain's libraries, so each
# download names every library and start file that its links took, the
# Debian package and version it came from, and its licence, with the licence
# texts beside. The script that sources this defines fail MESSAGE.

# linked_files MAP...: the toolchain's files that the links of MAP took, as
# "PACKAGE PATH" lines sorted by path: the archives that gave a member (the
# map's "Archive member included" section) and the object files loaded from
# outside the build (the start files), each with the Debian binary package
# that owns it. The links' own objects, the build's libraries and the
# optimiser's temporary output are owned by no package and left out; an
# archive that no package owns fails.
linked_files() {
    local -A kind_of owner_of
    local kind path package
    while read -r kind path; do
        kind_of[$(realpath -sm "$path")]=$kind
    done < <(awk '/^Archive member included/ { members = 1; next }
        /^(Discarded input sections|Memory Configuration|Allocating common symbols|As-needed library included)/ { members = 0 }
        members && /^\/[^ ]*\.a\(/ { sub(/\([^(]*$/, ""); line = "archive " $0 }
        /^LOAD \/.*\.o$/ { line = "object " $2 }
        line != "" && !seen[line]++ { print line }
        { line = "" }' "$@")
    ((${#kind_of[@]})) || fail "the maps $* name no file that the links took"
    # One query for all (dpkg-query -S reads its whole database each time),
    # by each path as the link named it and as its links resolve.
    while read -r package path; do
        owner_of[$path]=${package%:}
    done < <(for path in "${!kind_of[@]}"; do echo "$path"; realpath "$path"; done |
        xargs dpkg-query -S 2>/dev/null | grep -v '^diversion ' | sed 's/^\([^ ,]*\)[^ ]* /\1 /')
    for path in "${!kind_of[@]}"; do
        package=${owner_of[$path]-${owner_of[$(realpath "$path")]-}}
        package=${package%%:*}
        if [[ -n $package ]]; then
            echo "$package $path"
        elif [[ ${kind_of[$path]} == archive ]]; then
            fail "the link took members of $path, which no Debian package owns"
        fi
    done | LC_ALL=C sort -k2
}

# licence_of FILE PACKAGE: "WHAT|LICENCE|TEXT" for the library or start file
# FILE of the Debian package PACKAGE: what it is part of, its licence as an
# SPDX expression, and the licence text in /usr/share/common-licenses that
# the package's copyright file points to for it (none where that file holds
# the text itself). The package decides, not the file's name: crti.o and
# crtn.o are the C library's on most targets, GCC's on riscv64.
licence_of() {
    case $2 in
    libc6-dev | libc6-dev-*-cross)
        echo 'the GNU C Library|LGPL-2.1-or-later|LGPL-2.1' ;;
    libgcc-[0-9]*-dev* | libstdc++-[0-9]*-dev* | gcc-mingw-w64-* | g++-mingw-w64-*)
        echo 'the GCC runtime libraries|GPL-3.0-or-later WITH GCC-exception-3.1|GPL-3' ;;
    mingw-w64-*-dev)
        case $1 in
        libwinpthread.a | libpthread.a) echo 'MinGW-w64 winpthreads|MIT AND BSD-3-Clause|' ;;
        *) echo 'the MinGW-w64 runtime|ZPL-2.1 AND LicenseRef-public-domain|' ;;
        esac ;;
    *) return 1 ;;
    esac
}

# write_notices DIR TITLE SOURCE_TARBALL MAP...: DIR/THIRD-PARTY-NOTICES,
# headed TITLE, which names every file that linked_files gives for MAP by
# its package and points to SOURCE_TARBALL for the programs' own source;
# with Debian's copyright file of each package and the licence texts that
# those point to in DIR/licenses. Fails on a file that licence_of does not
# know.
write_notices() {
    local dir=$1 title=$2 source_tarball=$3 path file package doc entry what licence text version source
    local source_version
    shift 3
    local -A files_of
    mkdir -p "$dir/licenses"
    while read -r package path; do
        files_of[$package]+=" $path"
    done < <(linked_files "$@")
    {
        cat <<EOF
Third-party notices: $title

The programs are linked statically. Besides their own code (MIT: LICENSE),
each carries parts of the libraries below, as the Debian packages named
built them. The list is the linkers': every library that the links took a
member from, and every start file that they loaded. Each package's Debian
copyright file, which gives the authors and the licence terms of every
part, is in licenses/, with the licence texts that those files point to.

The programs' own source, all of it, is the release's source tarball,
$source_tarball. It builds them again, linked statically, against the
libraries that the machine has: its README.md gives the build, to which
-DLINK_STATIC=ON adds the static link of the Linux downloads (the windows
preset links statically by itself). So a user can relink the programs
against a changed or newer version of any of these libraries.
EOF
        for package in $(printf '%s\n' "${!files_of[@]}" | LC_ALL=C sort); do
            doc=$(basename "$(readlink -f "/usr/share/doc/$package")")
            [[ -f /usr/share/doc/$package/copyright ]] || fail "$package has no copyright file"
            cp -L "/usr/share/doc/$package/copyright" "$dir/licenses/$doc.copyright"
            IFS='|' read -r version source source_version < <(dpkg-query -W \
                -f '${Version}|${source:Package}|${source:Version}\n' "$package")
            printf '\n%s %s, built from the Debian source package %s %s\n' \
                "$package" "$version" "$source" "$source_version"
            printf '(apt-get source %s=%s fetches it); copyright: licenses/%s.copyright\n' \
                "$source" "$source_version" "$doc"
            for path in ${files_of[$package]}; do
                file=${path##*/}
                entry=$(licence_of "$file" "$package") || fail "no licence is known for $path ($package)"
                IFS='|' read -r what licence text <<<"$entry"
                if [[ -n $text ]]; then
                    cp "/usr/share/common-licenses/$text" "$dir/licenses/$text"
                    text=" (licenses/$text)"
                fi
                printf '    %-20s %s: %s%s\n' "$file" "$what" "$licence" "$text"
            done
        done
    } >"$dir/THIRD-PARTY-NOTICES"
}

# notices_match NOTICE MAP...: NOTICE names exactly the files that the links
# of MAP took: none missing, none that the links did not use.
notices_match() {
    local notice=$1 named used
    shift
    named=$(awk '/^    [^ ]/ { print $1 }' "$notice" | LC_ALL=C sort)
    used=$(linked_files "$@" | sed 's|.*/||' | LC_ALL=C sort)
    [[ $named == "$used" ]] || fail "${notice#"${scratch-}"/} does not name what the links took:" \
        "$(diff <(echo "$used") <(echo "$named") | sed -n 's/^</ lacks/p; s/^>/ names, unused,/p' | tr '\n' ';')"
}
