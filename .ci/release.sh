# Sourced by .ci/release, .ci/downloads and .ci/build-deb: what a release
# is made of. The architectures of its Linux downloads, Debian 13's release
# architectures, each as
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

# release_version ROOT: the release's version, the project version of
# ROOT/CMakeLists.txt.
release_version() {
    sed -n 's/^    VERSION \([0-9.]*\)$/\1/p' "$1/CMakeLists.txt"
}

# source_tarball ROOT OUT_DIR: makes OUT_DIR/consoletools-VERSION.tar.gz,
# the committed tree at HEAD of the checkout ROOT under one folder of that
# name, every file with the commit's time, in git's order, and gzip's header
# without a name or time; prints its path. The Debian packaging (debian/) is
# left out: it is Debian's change to the upstream source, which the Debian
# source package carries on its own (.debian.tar.xz) beside this tarball.
source_tarball() {
    local name
    name=consoletools-$(release_version "$1")
    git -C "$1" archive --format=tar --prefix="$name/" HEAD -- . ':(exclude)debian' |
        gzip -9n >"$2/$name.tar.gz"
    echo "$2/$name.tar.gz"
}
