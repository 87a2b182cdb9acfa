# shellcheck shell=bash
# Sourced by .ci/target and .ci/downloads: what machine a program is for,
# read from its own header (not file(1)'s words, which change between
# releases).

# kind_of FILE: "ELF BITS-bit ORDER, machine E_MACHINE", with ", hard-float"
# or ", soft-float" for 32-bit Arm (EF_ARM_ABI_FLOAT_HARD 0x400 or
# EF_ARM_ABI_FLOAT_SOFT 0x200 in e_flags), or "PE, machine MACHINE"; nothing
# for any other file.
kind_of() {
    local -a byte
    read -r -a byte <<<"$(od -An -v -tu1 -N64 "$1" | tr -s ' \n' '  ')"
    if [[ ${byte[*]:0:4} == '127 69 76 70' ]]; then # \x7fELF
        local bits=$((byte[4] * 32)) order=LSB machine=$((byte[18] | byte[19] << 8)) flags float=
        if ((byte[5] == 2)); then
            order=MSB machine=$((byte[18] << 8 | byte[19]))
        fi
        if ((machine == 40 && bits == 32)); then # EM_ARM; e_flags at 36, little-endian
            flags=$((byte[36] | byte[37] << 8 | byte[38] << 16 | byte[39] << 24))
            if ((flags & 0x400)); then
                float=', hard-float'
            elif ((flags & 0x200)); then
                float=', soft-float'
            fi
        fi
        echo "ELF $bits-bit $order, machine $machine$float"
    elif [[ ${byte[*]:0:2} == '77 90' ]]; then # MZ, then the PE header at 0x3c's offset
        local at=$((byte[60] | byte[61] << 8 | byte[62] << 16 | byte[63] << 24))
        local -a pe
        read -r -a pe <<<"$(od -An -v -tu1 -j "$at" -N6 "$1" | tr -s ' \n' '  ')"
        [[ ${pe[*]:0:4} == '80 69 0 0' ]] && echo "PE, machine $((pe[4] | pe[5] << 8))"
    fi
}
