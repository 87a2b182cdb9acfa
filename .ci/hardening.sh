# Sourced by the scripts that check the programs' protections
# (.ci/installation, .ci/deb, .ci/cross); the script defines fail MESSAGE,
# which ends it, and sources .ci/rejects.sh.

# hardened DIR [ARCH]: hardening-check on DIR/rangescan and DIR/tagreport,
# built for ARCH (a Debian architecture, by default this machine's), and on
# amd64 the stack probes of tagreport's 99 KiB frame. hardening-check cannot
# see GCC 12's probe loop (sub $0x1000,%rsp; orq $0x0,(%rsp); cmp; jne), so
# the disassembly is searched for it; in a stripped program, anywhere, since
# no other function has a frame of more than a page. For another
# architecture, only the checks that read the ELF file count.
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
    if [[ $arch == amd64 ]]; then
        objdump -d --no-show-raw-insn "$1/tagreport" |
            grep -A1 -E 'sub +\$0x1000,%rsp' | grep -qE 'orq +\$0x0,\(%rsp\)' ||
            fail "$1/tagreport does not probe its stack frame page by page"
        echo " Stack clash protection: yes (tagreport probes its frame page by page)"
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
    [[ $arch != amd64 ]] ||
        faults+=('-fno-stack-clash-protection:does not probe its stack frame page by page')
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
