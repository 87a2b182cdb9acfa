# shellcheck shell=bash
# Sourced by the scripts that check the programs' protections
# (.ci/package/installation, .ci/package/deb, .ci/package/sbuild,
# .ci/package/cross, .ci/release/downloads); the script defines fail MESSAGE,
# which ends it, and sources .ci/lib/rejects.sh.

# hardened DIR [ARCH]: hardening-check on DIR/rangescan and DIR/tagreport,
# built for ARCH (a Debian architecture, by default this machine's), and on
# amd64 the stack probes of tagreport's 99 KiB frame. hardening-check cannot
# see GCC 12's probe loop (sub $0x1000,%rsp; orq $0x0,(%rsp); cmp; jne), so
# the disassembly is searched for it; in a stripped program, anywhere, since
# no other function has a frame of more than a page. For another
# architecture, only the checks that read the ELF file count; for arm64 also
# branch protection and the stack probes, read from the code (arm64_hardened).
hardened() {
    local program report check checks arch=${2:-$(dpkg-architecture -qDEB_HOST_ARCH)}
    for program in rangescan tagreport; do
        report=$(hardening-check "$1/$program" 2>/dev/null || true)
        echo "$report"
        # Both programs have frames that only -fstack-protector-strong guards
        # (a local array, a local whose address is taken).
        checks=('Position Independent Executable: yes' 'Stack protected: yes'
            'Fortify Source functions: yes' 'Read-only relocations: yes' 'Immediate binding: yes')
        for check in "${checks[@]}"; do
            grep -qF "$check" <<<"$report" || fail "$1/$program: no '$check'"
        done
    done
    [[ $arch != amd64 ]] || probes_frames "$1/tagreport"
    [[ $arch != arm64 ]] || arm64_hardened "$1" aarch64-linux-gnu
}

# probes_frames PROGRAM [OBJDUMP]: PROGRAM, built for x86-64 or arm64,
# probes its frame of more than a page page by page: on x86-64 each page is
# touched (orq $0x0,(%rsp)) as the frame grows by it, on arm64 each 64 KiB
# step is followed by a store at sp+1024 (str xzr, [sp, #1024]).
probes_frames() {
    local code
    code=$("${2:-objdump}" -d --no-show-raw-insn "$1")
    # shellcheck disable=SC2016 # $0x1000 and $0x0 are the disassembly's
    grep -A1 -E 'sub +\$0x1000,%rsp' <<<"$code" | grep -qE 'orq +\$0x0,\(%rsp\)' ||
        grep -qE 'str\s+xzr, \[sp, #1024\]' <<<"$code" ||
        fail "$1 does not probe its stack frame page by page"
    echo " Stack clash protection: yes ($1 probes its frame page by page)"
}

# arm64_hardened DIR TRIPLET: DIR/rangescan and DIR/tagreport, built for
# arm64, carry branch protection and stack probes, read from each program
# with TRIPLET's tools:
# - a program with an AArch64 feature property must have BTI and PAC in it:
#   the linker sets each only when every input, the programs' own code
#   among them, was built with it, and gives the property only when every
#   input carries one;
# - a program without one was linked with start files that carry none
#   (Debian 12's, which, like its libraries, were built without branch
#   protection): the kernel then guards no page of it, whatever landing pads
#   its code has (said once), and the code's own signing of return
#   addresses (paciasp), which nothing else in its text has, shows pointer
#   authentication;
# - tagreport probes its 99 KiB frame (probes_frames).
arm64_hardened() {
    local dir=$1 triplet=$2 program features
    for program in rangescan tagreport; do
        features=$("$triplet-readelf" -n "$dir/$program" | sed -n 's/^ *Properties: AArch64 feature: //p')
        if [[ -n $features ]]; then
            [[ $features == 'BTI, PAC'* ]] ||
                fail "$dir/$program has '$features', not 'BTI, PAC', in its AArch64 feature property"
            echo " $dir/$program: $features in its AArch64 feature property"
        else
            grep -qE '\spaciasp$' <<<"$("$triplet-objdump" -d --no-show-raw-insn "$dir/$program")" ||
                fail "$dir/$program signs no return address (no pointer authentication)"
            echo " $dir/$program: pointer authentication; BTI not marked: it has no AArch64 feature property"
        fi
    done
    probes_frames "$dir/tagreport" "$triplet-objdump"
}

# own_calls MAP: the symbols that the programs' own code references, as the
# cross-reference table of the link's MAP (ld --cref) gives them: a file
# that references a symbol is the programs' own unless it is an archive's
# member or a start file. The table is the same on every architecture,
# where the disassembly is not (MIPS calls through the GOT, naming no
# callee).
own_calls() {
    awk '/^Cross Reference Table$/ { table = 1; next }
        !table || /^Symbol +File$/ || /^$/ { next }
        /^[^ ]/ { symbol = $1; next }
        { file = $1 }
        file !~ /\.a\(/ && file !~ /\/(r?crt1|crt[in]|crtbegin[A-Z]?|crtend[A-Z]?)\.o$/ { print symbol }' "$1" |
        LC_ALL=C sort -u
}

# static_hardened DIR OBJDUMP PIE: DIR/rangescan and DIR/tagreport are
# linked statically and hardened. hardening-check reads a static program's
# protections from the symbols it imports, of which it has none, so each is
# read here from the file itself and its link's map (DIR/NAME.map), which
# every architecture has:
# - static: no interpreter, no library needed;
# - with PIE=yes static-pie (ELF type DYN, bound at once), else plain static
#   (EXEC), whose relocations are all applied at start-up anyway;
# - read-only relocations (GNU_RELRO);
# - the programs' own code calls the stack protector's __stack_chk_fail (or
#   its local form) and a checked function of Fortify Source (__*_chk):
#   glibc's own code has both too, so only the references of the programs'
#   own code tell (own_calls). OBJDUMP is their architecture's objdump.
# The disassembly stays only where nothing else tells: the stack probes of
# tagreport's 99 KiB frame on x86-64 and arm64, and arm64's pointer
# authentication (arm64_hardened).
static_hardened() {
    local dir=$1 objdump=$2 pie=$3 program file headers dynamic calls type=EXEC
    [[ $pie == yes ]] && type=DYN
    for program in rangescan tagreport; do
        file=$dir/$program
        headers=$(readelf -hlW "$file")
        dynamic=$(readelf -dW "$file")
        ! grep -q 'Requesting program interpreter' <<<"$headers" || fail "$file is not static: it names an interpreter"
        ! grep -q '(NEEDED)' <<<"$dynamic" || fail "$file is not static: it needs a library"
        grep -qE "^ +Type: +$type " <<<"$headers" ||
            fail "$file is not of ELF type $type ($([[ $pie == yes ]] && echo static-pie || echo static))"
        if [[ $pie == yes ]]; then
            grep -qE '\(FLAGS\).*BIND_NOW|\(FLAGS_1\).*NOW' <<<"$dynamic" || fail "$file has no immediate binding"
        fi
        grep -qw GNU_RELRO <<<"$headers" || fail "$file has no read-only relocations (GNU_RELRO)"
        [[ -f $file.map ]] || fail "$file has no link map ($file.map)"
        calls=$(own_calls "$file.map")
        grep -qxE '__stack_chk_fail(_local)?' <<<"$calls" || fail "$file: its own code has no stack protector"
        grep -qxE '_+[a-z]+_chk' <<<"$calls" || fail "$file: its own code calls no checked function of Fortify Source"
        echo " $file: static$([[ $pie == yes ]] && echo -pie, bound at once); GNU_RELRO; stack protector; Fortify Source"
    done
    [[ $("$objdump" -f "$dir/tagreport") != *x86-64* ]] || probes_frames "$dir/tagreport"
    [[ $("$objdump" -f "$dir/tagreport") != *aarch64* ]] || arm64_hardened "$dir" "${objdump%-objdump}"
}

# root_links CXX [ROOT]: the words that link CXX's programs against the C
# library unpacked in ROOT, as cmake/Hardening.cmake's C_LIBRARY_ROOT does
# (its start files and archives, its linker scripts' paths inside it);
# none without ROOT.
root_links() {
    [[ -n ${2-} ]] || return 0
    local lib
    lib=$2/usr/lib/$("$1" -print-multiarch)
    echo "--sysroot=$2 -B$lib/ -L$lib"
}

# links_static_pie CXX DIR [ROOT]: CXX links static-pie programs against the
# C library in ROOT (by default its own); DIR is scratch space.
links_static_pie() {
    # The link's words are words of their own.
    # shellcheck disable=SC2046
    "$1" -fPIE -static-pie $(root_links "$1" "${3-}") tests/gates/hardening.cpp -o "$2/static-pie" 2>/dev/null
}

# static_hardening_gates CXX OBJDUMP PIE DIR [ROOT]: static_hardened bites:
# it passes tests/gates/hardening.cpp built by CXX statically against the C
# library in ROOT (by default CXX's own) with every protection (static-pie
# where PIE is yes), and rejects it built with every protection but one, on
# that one's check, and linked dynamically; DIR is scratch space.
static_hardening_gates() {
    local cxx=$1 objdump=$2 pie=$3 dir=$4 root=${5-} link=-static fault all=()
    [[ $pie == no ]] || link='-fPIE -static-pie'
    link+=" $(root_links "$cxx" "$root")"
    mkdir -p "$dir/gate"
    ! "$cxx" -fstack-clash-protection -Werror -c -x c++ /dev/null -o "$dir/gate/probe.o" 2>/dev/null ||
        all+=(-fstack-clash-protection)
    ! "$cxx" -mbranch-protection=standard -Werror -c -x c++ /dev/null -o "$dir/gate/probe.o" 2>/dev/null ||
        all+=(-mbranch-protection=standard)
    # static_gate LINK FLAG...: the fixture with every protection, linked by
    # LINK's words, then FLAG, as $dir/gate/rangescan and $dir/gate/tagreport.
    static_gate() {
        local words=$1
        shift
        # The link's flags are words of their own.
        # shellcheck disable=SC2086
        "$cxx" -O2 -fstack-protector-strong "${all[@]}" -D_FORTIFY_SOURCE=2 -Wl,-z,relro -Wl,-z,now \
            $words "$@" tests/gates/hardening.cpp -o "$dir/gate/rangescan" -Wl,-Map="$dir/gate/rangescan.map",--cref
        cp "$dir/gate/rangescan" "$dir/gate/tagreport"
        cp "$dir/gate/rangescan.map" "$dir/gate/tagreport.map"
    }
    static_gate "$link"
    static_hardened "$dir/gate" "$objdump" "$pie" >/dev/null
    echo "ok: passed, as it must be: one built by $cxx with every protection, static$([[ $pie == no ]] || echo -pie)"
    local faults=('-fno-stack-protector:its own code has no stack protector'
        '-U_FORTIFY_SOURCE:its own code calls no checked function of Fortify Source'
        '-Wl,-z,norelro:has no read-only relocations')
    [[ $pie == no ]] || faults+=('-Wl,-z,lazy:has no immediate binding')
    [[ $("$objdump" -f "$dir/gate/tagreport") != *x86-64* ]] ||
        faults+=('-fno-stack-clash-protection:does not probe its stack frame page by page')
    if [[ $("$objdump" -f "$dir/gate/tagreport") == *aarch64* ]]; then
        faults+=('-fno-stack-clash-protection:does not probe its stack frame page by page')
        mapfile -t -O "${#faults[@]}" faults < <(arm64_faults "${objdump%-objdump}" "$root")
    fi
    for fault in "${faults[@]}"; do
        static_gate "$link" "${fault%%:*}"
        rejects "${fault#*:}" static_hardened "$dir/gate" "$objdump" "$pie"
    done
    static_gate -fPIE # dynamically, against the toolchain's own C library: the root has no shared one
    rejects 'is not static' static_hardened "$dir/gate" "$objdump" "$pie"
    if [[ $pie == yes ]]; then
        static_gate "-static $(root_links "$cxx" "$root")"
        rejects 'is not of ELF type DYN' static_hardened "$dir/gate" "$objdump" "$pie"
    fi
}

# marked PROGRAM...: where the compiler marks indirect branch targets
# (-fcf-protection on x86), every function of the programs' own code begins
# with the mark; main stands for them. The programs must have their symbols.
marked() {
    local mark program opening
    case $(dpkg-architecture -qDEB_HOST_ARCH) in
    amd64) mark=endbr64 ;;
    i386) mark=endbr32 ;;
    *) return 0 ;;
    esac
    for program in "$@"; do
        opening=$(objdump -d --no-show-raw-insn "$program" |
            awk '!found && /^[0-9a-f]+ <main>:$/ { getline; print $2; found = 1 }')
        [[ $opening == "$mark" ]] || fail "$program: main begins with '$opening', not $mark"
        echo " $program: main begins with $mark"
    done
}

# arm64_faults TRIPLET [ROOT]: the fixture's faults for arm64_hardened, as
# "FLAG:MESSAGE" lines: without pointer authentication (BTI alone), and,
# where the start files (ROOT's C library's, by default TRIPLET's own)
# carry the feature property, so that the fixture does too, without BTI.
arm64_faults() {
    local crti
    crti=$("$1-gcc" -print-file-name=crti.o)
    [[ -z ${2-} ]] || crti=$2/usr/lib/$1/crti.o
    if grep -q 'AArch64 feature:.*BTI' <<<"$("$1-readelf" -n "$crti")"; then
        echo "-mbranch-protection=bti:not 'BTI, PAC', in its AArch64 feature property"
        echo "-mbranch-protection=pac-ret:not 'BTI, PAC', in its AArch64 feature property"
    else
        echo '-mbranch-protection=bti:(no pointer authentication)'
    fi
}

# hardening_gates CXX ARCH DIR: the hardening checks for ARCH bite: they pass
# tests/gates/hardening.cpp built by CXX with every protection, and reject
# it built with every protection but one, on that one's check; DIR is
# scratch space.
hardening_gates() {
    local cxx=$1 arch=$2 dir=$3 fault all=(-fstack-clash-protection)
    case $arch in
    amd64) all+=(-fcf-protection) ;;
    arm64) all+=(-mbranch-protection=standard) ;;
    esac
    # gate_program FLAG...: the fixture with every protection, then FLAG, as
    # $dir/gate/rangescan and $dir/gate/tagreport.
    gate_program() {
        mkdir -p "$dir/gate"
        "$cxx" -O2 -fPIE -pie -fstack-protector-strong "${all[@]}" -D_FORTIFY_SOURCE=2 \
            -Wl,-z,relro -Wl,-z,now "$@" tests/gates/hardening.cpp -o "$dir/gate/rangescan"
        cp "$dir/gate/rangescan" "$dir/gate/tagreport"
    }
    gate_program
    hardened "$dir/gate" "$arch" >/dev/null
    [[ $arch != "$(dpkg-architecture -qDEB_HOST_ARCH)" ]] || marked "$dir/gate/rangescan" >/dev/null
    echo "ok: passed, as it must be: one for $arch with every protection"
    local faults=('-fno-pie -no-pie:Position Independent Executable: yes'
        '-fno-stack-protector:Stack protected: yes' '-U_FORTIFY_SOURCE:Fortify Source functions: yes'
        '-Wl,-z,norelro:Read-only relocations: yes' '-Wl,-z,lazy:Immediate binding: yes')
    [[ $arch != amd64 && $arch != arm64 ]] ||
        faults+=('-fno-stack-clash-protection:does not probe its stack frame page by page')
    [[ $arch != arm64 ]] || mapfile -t -O "${#faults[@]}" faults < <(arm64_faults aarch64-linux-gnu)
    for fault in "${faults[@]}"; do
        # The flags are words of their own.
        # shellcheck disable=SC2086
        gate_program ${fault%%:*}
        rejects "${fault#*:}" hardened "$dir/gate" "$arch"
    done
    if [[ $arch == amd64 && $(dpkg-architecture -qDEB_HOST_ARCH) == amd64 ]]; then
        gate_program -fcf-protection=none
        rejects 'not endbr64' marked "$dir/gate/rangescan"
    fi
}

# flags_given LOG...: blhc finds, on every compile and link line of the
# package build logs LOG, each hardening flag that dpkg-buildflags gives
# there. --all asks for bindnow on every link line, as hardening=+all does,
# where blhc alone would ask for it only once some line has it; --debian
# asks for no -fPIE, which Debian's gcc implies. (--buildd would print the
# same findings as tags, and exit 0.) Debian 12's blhc (0.13) knows no stack
# clash or branch protection flag; Debian 13's (0.14) asks for them in the
# logs of builds with dpkg-dev 1.22 or later. A log without a compile line
# fails too.
flags_given() {
    local report
    report=$(blhc --all --debian --line-numbers "$@" 2>&1) ||
        fail "blhc finds a hardening flag missing, or no compile line, in ${*##*/}: $report"
    echo "ok: blhc finds every hardening flag on every compile and link line of ${*##*/}"
}

# flags_gate LOG DIR: flags_given rejects a copy of the build log LOG (in
# DIR) with -fstack-protector-strong taken from one compile line, the first.
flags_gate() {
    local line
    line=$(grep -n -m 1 -E -- ' -fstack-protector-strong .* -c [^ ]+\.cpp$' "$1") ||
        fail "$1 shows no compile line with -fstack-protector-strong"
    sed "${line%%:*}s/ -fstack-protector-strong / /" "$1" >"$2/unprotected.log"
    rejects 'CXXFLAGS missing (-fstack-protector-strong)' flags_given "$2/unprotected.log"
}
