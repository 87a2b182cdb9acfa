# shellcheck shell=bash
# Sourced by .ci/source/target and .ci/release/downloads: what machine a program
# is for, read from its own header by binutils, which read every architecture's
# (readelf's words, not file(1)'s, which change between releases).

# kind_of FILE: for an ELF file, readelf -h's class, byte order and machine,
# with the float ABI that 32-bit Arm's flags give (qemu-arm runs either, so
# only the header tells armel's programs from armhf's), as "ELF64, little
# endian, AArch64"; for a PE file, objdump -f's format and architecture, as
# "pei-x86-64, i386:x86-64"; nothing for any other file.
kind_of() {
    local header
    if header=$(LC_ALL=C readelf -h "$1" 2>/dev/null); then
        awk -F': +' '$1 == "  Class" { class = $2 }
            $1 == "  Data" { data = $2; sub(/^2.s complement, /, "", data) }
            $1 == "  Machine" { machine = $2 }
            $1 == "  Flags" && $2 ~ /-float ABI$/ { float = $2; sub(/.*, /, ", ", float) }
            END { print class ", " data ", " machine float }' <<<"$header"
    elif header=$(LC_ALL=C objdump -f "$1" 2>/dev/null) && [[ $header == *'file format pei-'* ]]; then
        sed -n 's/.*file format \(pei-[^ ]*\)$/\1/p; s/^architecture: \([^,]*\),.*/\1/p' <<<"$header" |
            paste -sd, | sed 's/,/, /'
    fi
}
