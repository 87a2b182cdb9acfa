# hardening: an interface target with the flags that Debian's dpkg-buildflags
# gives for hardened programs, each only where this compiler and linker take
# it, for Release builds (Fortify Source needs the optimiser):
# position-independent executables, -fstack-protector-strong,
# -fstack-clash-protection (tagreport's main has a frame of about 99 KiB,
# which it then probes page by page), -D_FORTIFY_SOURCE=2, -z relro and
# -z now, and -fcf-protection where the target has it (x86; the mark takes
# effect only where the C start files carry it too, which Debian 12's do not).
include(CheckCXXCompilerFlag)
include(CheckLinkerFlag)
include(CheckPIESupported)

add_library(hardening INTERFACE)
# Targets that link hardening are built position-independent (and, with the
# check below, linked as PIE), whatever the build type.
check_pie_supported(LANGUAGES CXX)
set_property(TARGET hardening PROPERTY INTERFACE_POSITION_INDEPENDENT_CODE ON)

option(HARDENING "Harden Release builds of the programs" ON)
set(release $<AND:$<CONFIG:Release>,$<BOOL:${HARDENING}>>)
foreach(flag -fstack-protector-strong -fstack-clash-protection -fcf-protection)
    string(MAKE_C_IDENTIFIER "HAVE${flag}" have)
    check_cxx_compiler_flag(${flag} ${have})
    if(${have})
        target_compile_options(hardening INTERFACE $<${release}:${flag}>)
    endif()
endforeach()
# Undefined first, so that a compiler which defines it by itself does not warn.
target_compile_options(hardening INTERFACE
    $<${release}:-U_FORTIFY_SOURCE> $<${release}:-D_FORTIFY_SOURCE=2>)
foreach(flag -z,relro -z,now)
    string(MAKE_C_IDENTIFIER "HAVE_LINKER${flag}" have)
    check_linker_flag(CXX "LINKER:${flag}" ${have})
    if(${have})
        target_link_options(hardening INTERFACE $<${release}:LINKER:${flag}>)
    endif()
endforeach()
