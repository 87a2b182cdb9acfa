# Sourced by the scripts that check the programs' protections (.ci/install,
# .ci/deb); the script defines fail MESSAGE, which ends it.

# hardened DIR: hardening-check on DIR/rangescan and DIR/tagreport, and the
# stack probes of tagreport's 99 KiB frame. hardening-check cannot see
# GCC 12's probe loop (sub $0x1000,%rsp; orq $0x0,(%rsp); cmp; jne), so the
# disassembly is searched for it; in a stripped program, anywhere, since no
# other function has a frame of more than a page.
hardened() {
    local program report check checks
    for program in rangescan tagreport; do
        report=$(hardening-check "$1/$program" || true)
        echo "$report"
        # Both programs have frames that only -fstack-protector-strong guards
        # (a local array, a local whose address is taken).
        checks=('Position Independent Executable: yes' 'Stack protected: yes'
            'Fortify Source functions: yes' 'Read-only relocations: yes' 'Immediate binding: yes')
        for check in "${checks[@]}"; do
            grep -qF "$check" <<<"$report" || fail "$1/$program: no '$check'"
        done
    done
    if [[ $(dpkg-architecture -qDEB_HOST_ARCH) == amd64 ]]; then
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
