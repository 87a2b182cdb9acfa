# Sourced by .ci/release and .ci/downloads: the release's version, and the
# architectures of its Linux downloads, Debian 13's release architectures, each as
# "ARCH|TRIPLET|EMULATOR": ARCH as the download names it (uname -m's name, or
# the Debian port's for 32-bit Arm), the target triplet of Debian's cross
# compiler (x86_64's programs are this machine's g++'s), and the words that
# run a program of ARCH here, none where an x86-64 kernel runs it itself.
# aarch64 gets qemu's cheap pointer authentication, which glibc's code calls
# in every function that it protects.
download_arches=(
    'x86_64|x86_64-linux-gnu|'
    'aarch64|aarch64-linux-gnu|qemu-aarch64 -cpu max,pauth-impdef=on'
    'armhf|arm-linux-gnueabihf|qemu-arm'
    'armel|arm-linux-gnueabi|qemu-arm'
    'i686|i686-linux-gnu|'
    'ppc64le|powerpc64le-linux-gnu|qemu-ppc64le'
    'riscv64|riscv64-linux-gnu|qemu-riscv64'
    's390x|s390x-linux-gnu|qemu-s390x'
)

# tool TRIPLET NAME: the name of the binutils or compiler program NAME (g++,
# objdump, strip) for TRIPLET; this machine's own for x86_64.
tool() {
    if [[ $1 == x86_64-linux-gnu ]]; then echo "$2"; else echo "$1-$2"; fi
}

# The release's version: CMakeLists.txt's project version.
release_version() {
    sed -n 's/^    VERSION \([0-9.]*\)$/\1/p' "$1/CMakeLists.txt"
}
