# shellcheck shell=bash
# Sourced by .ci/release, .ci/downloads and .ci/build-deb: what a release
# is made of. The architectures of its Linux downloads, Debian 12's and
# 13's release architectures, each as "ARCH|TRIPLET|EMULATOR|KIND": ARCH as
# the download names it (uname -m's name, or the Debian port's for 32-bit
# Arm and for MIPS, whose uname -m does not tell the byte order), the
# target triplet of Debian's cross compiler (x86_64's programs are this
# machine's g++'s), the words that run a program of ARCH here, none where an
# x86-64 kernel runs it itself, and what its programs' headers say
# (.ci/kind.sh: readelf -h's class, byte order and machine, and the float
# ABI of 32-bit Arm, which qemu-arm does not tell apart: it runs either). aarch64
# gets qemu's cheap pointer authentication, which glibc's code calls in
# every function that it protects.
# shellcheck disable=SC2034 # read by the scripts that source this
download_arches=(
    'x86_64|x86_64-linux-gnu||ELF64, little endian, Advanced Micro Devices X86-64'
    'aarch64|aarch64-linux-gnu|qemu-aarch64 -cpu max,pauth-impdef=on|ELF64, little endian, AArch64'
    'armhf|arm-linux-gnueabihf|qemu-arm|ELF32, little endian, ARM, hard-float ABI'
    'armel|arm-linux-gnueabi|qemu-arm|ELF32, little endian, ARM, soft-float ABI'
    'i686|i686-linux-gnu||ELF32, little endian, Intel 80386'
    'ppc64le|powerpc64le-linux-gnu|qemu-ppc64le|ELF64, little endian, PowerPC64'
    'riscv64|riscv64-linux-gnu|qemu-riscv64|ELF64, little endian, RISC-V, double-float ABI'
    's390x|s390x-linux-gnu|qemu-s390x|ELF64, big endian, IBM S/390'
    'mips64el|mips64el-linux-gnuabi64|qemu-mips64el|ELF64, little endian, MIPS R3000'
    'mipsel|mipsel-linux-gnu|qemu-mipsel|ELF32, little endian, MIPS R3000'
)
# The Windows download's programs, as objdump -f gives them.
# shellcheck disable=SC2034 # the same
windows_kind='pei-x86-64, i386:x86-64'

# tool TRIPLET NAME: the name of the binutils or compiler program NAME (g++,
# objdump, strip) for TRIPLET; this machine's own for x86_64.
tool() {
    if [[ $1 == x86_64-linux-gnu ]]; then echo "$2"; else echo "$1-$2"; fi
}

# release_version ROOT: the release's version, the project version of
# ROOT/CMakeLists.txt.
release_version() {
    sed -n 's/^    VERSION \([0-9.]*\)$/\1/p' "$1/CMakeLists.txt"
}

# pack DIR NAME EPOCH: the folder DIR/NAME as a .tar.gz on standard output,
# the same bytes whoever makes it: entries sorted by name, owned by 0/0, with
# the time EPOCH, modes 0644 and 0755 whatever the umask (each file's own
# bits for the others, less writing), and gzip's header without a name or
# time.
pack() {
    tar -C "$1" --sort=name --format=gnu --mtime="@$3" --owner=0 --group=0 --numeric-owner \
        --mode=u+rw,go=u,go-w -cf - "$2" | gzip -9n
}

# source_tarball ROOT OUT_DIR: makes OUT_DIR/consoletools-VERSION.tar.gz,
# the committed tree at HEAD of the checkout ROOT under one folder of that
# name, packed with the commit's time; prints its path. The Debian packaging
# (debian/) is left out: it is Debian's change to the upstream source, which
# the Debian source package carries on its own (.debian.tar.xz) beside this
# tarball.
source_tarball() {
    local name tree
    name=consoletools-$(release_version "$1")
    tree=$(mktemp -d)
    git -C "$1" archive --format=tar --prefix="$name/" HEAD -- . ':(exclude)debian' | tar -x -C "$tree"
    pack "$tree" "$name" "$(git -C "$1" log -1 --format=%ct HEAD)" >"$2/$name.tar.gz"
    rm -rf "$tree"
    echo "$2/$name.tar.gz"
}
