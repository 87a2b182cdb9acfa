# hardening: an interface target with the flags that Debian's dpkg-buildflags
# gives for hardened programs, each only where this compiler and linker take
# it, for Release builds (Fortify Source needs the optimiser):
# position-independent executables, -fstack-protector-strong,
# -fstack-clash-protection (tagreport's main has a frame of about 99 KiB,
# which it then probes page by page), -D_FORTIFY_SOURCE=2, -z relro and
# -z now, -fcf-protection where the target has it (x86; the mark takes
# effect only where the C start files carry it too, which Debian 12's do not)
# and -mbranch-protection=standard (arm64: return addresses signed, branch
# targets marked; the same holds for the BTI mark).
# On Windows: the stack protector and Fortify Source (both through MinGW-w64's
# libssp, linked statically), -fcf-protection, and ASLR, high-entropy ASLR and
# NX in the PE header.
include(CheckCXXCompilerFlag)
include(CheckLinkerFlag)
include(CheckPIESupported)

add_library(hardening INTERFACE)
# A static build (the Linux downloads, which run on any distribution) links
# static-pie where the toolchain has its start files (rcrt1.o), and keeps the
# address space layout randomisation that a PIE has; elsewhere it links
# plainly static, which cannot be position-independent.
option(LINK_STATIC "Link the programs statically, static-pie where the toolchain can" OFF)
# A static program carries its C library. C_LIBRARY_ROOT names a folder in
# which the C library's Debian packages for the target (libc6-dev and the
# kernel headers, linux-libc-dev) are unpacked as they install
# (usr/include, usr/lib/TRIPLET): the programs then take that library's
# headers, start files and archives instead of the toolchain's own. Only
# the compiler's own headers (libstdc++'s and GCC's) stay on the search
# path; --sysroot makes the library's linker scripts (amd64's libm.a) name
# its own archives.
set(C_LIBRARY_ROOT "" CACHE PATH "A folder holding the target's C library, unpacked, to link statically")
if(LINK_STATIC AND C_LIBRARY_ROOT)
    set(c_library_lib ${C_LIBRARY_ROOT}/usr/lib/${CMAKE_LIBRARY_ARCHITECTURE})
    if(NOT CMAKE_LIBRARY_ARCHITECTURE OR NOT EXISTS ${c_library_lib}/libc.a)
        message(FATAL_ERROR "C_LIBRARY_ROOT=${C_LIBRARY_ROOT} holds no C library for this compiler's"
            " target '${CMAKE_LIBRARY_ARCHITECTURE}': no ${c_library_lib}/libc.a")
    endif()
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-libgcc-file-name
        OUTPUT_VARIABLE gcc_library OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    get_filename_component(gcc_dir ${gcc_library} DIRECTORY)
    set(c_library_compile -nostdinc)
    foreach(dir IN LISTS CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES)
        if(dir MATCHES "/c\\+\\+/" OR dir MATCHES "^${gcc_dir}/")
            list(APPEND c_library_compile "SHELL:-isystem ${dir}")
        endif()
    endforeach()
    list(APPEND c_library_compile "SHELL:-isystem ${C_LIBRARY_ROOT}/usr/include/${CMAKE_LIBRARY_ARCHITECTURE}"
        "SHELL:-isystem ${C_LIBRARY_ROOT}/usr/include")
    set(c_library_link --sysroot=${C_LIBRARY_ROOT} -B${c_library_lib}/ -L${c_library_lib})
    target_compile_options(hardening INTERFACE ${c_library_compile})
    target_link_options(hardening INTERFACE ${c_library_link})
endif()
if(LINK_STATIC)
    # Whether the C library has the start files of a static-pie program.
    check_linker_flag(CXX "${c_library_link};-static-pie" HAVE_STATIC_PIE)
    if(HAVE_STATIC_PIE)
        target_link_options(hardening INTERFACE -static-pie)
    else()
        target_link_options(hardening INTERFACE -static)
    endif()
endif()
# A program linked statically (on Windows always: the toolchain file says
# so) carries members of the toolchain's libraries. The linker's map of
# each link, NAME.map in the build tree's top folder, names every archive
# and start file that it took; a release's third-party notices are made
# from it. Its cross-reference table says which file references each
# symbol, so that the protections of the programs' own code are read from
# what they call on every architecture. Its dependency file, NAME.d, lists
# every file that the link read, by another route than the map: the
# notices are checked against it.
if(LINK_STATIC OR WIN32)
    # CMake 3.27 and later give GNU ld a dependency file of their own, for
    # relinking, which would take the place of this one.
    set(CMAKE_LINK_DEPENDS_USE_LINKER FALSE)
    target_link_options(hardening INTERFACE "LINKER:-Map=${PROJECT_BINARY_DIR}/$<TARGET_PROPERTY:NAME>.map,--cref"
        "LINKER:--dependency-file=${PROJECT_BINARY_DIR}/$<TARGET_PROPERTY:NAME>.d")
endif()
option(HARDENING "Harden Release builds of the programs" ON)
if(NOT HARDENING)
    # A build whose own flags harden it, as a distribution's package build.
    return()
endif()

# Targets that link hardening are built position-independent (and, with the
# check below, linked as PIE, which a static-pie link is already; a later
# -pie would make it dynamic again), whatever the build type.
if(NOT LINK_STATIC)
    check_pie_supported(LANGUAGES CXX)
endif()
if(NOT LINK_STATIC OR HAVE_STATIC_PIE)
    set_property(TARGET hardening PROPERTY INTERFACE_POSITION_INDEPENDENT_CODE ON)
endif()

set(release $<CONFIG:Release>)
set(hardening_flags -fstack-protector-strong -fstack-clash-protection -fcf-protection
    -mbranch-protection=standard)
if(WIN32)
    # Windows probes every frame of more than a page by itself (__chkstk),
    # and MinGW-w64's g++ 12 fails on -fstack-clash-protection with such a
    # frame.
    list(REMOVE_ITEM hardening_flags -fstack-clash-protection)
endif()
foreach(flag IN LISTS hardening_flags)
    string(MAKE_C_IDENTIFIER "HAVE${flag}" have)
    check_cxx_compiler_flag(${flag} ${have})
    if(${have})
        target_compile_options(hardening INTERFACE $<${release}:${flag}>)
    endif()
endforeach()
# MinGW-w64's stack protector and Fortify Source live in libssp, which g++
# links only when the flag is given at link time too.
if(WIN32 AND HAVE_fstack_protector_strong)
    target_link_options(hardening INTERFACE $<${release}:-fstack-protector-strong>)
endif()
# Undefined first, so that a compiler which defines it by itself does not warn.
target_compile_options(hardening INTERFACE
    $<${release}:-U_FORTIFY_SOURCE> $<${release}:-D_FORTIFY_SOURCE=2>)
# On Windows the PE header's marks instead: address space layout
# randomisation (64-bit wide) and no execution from data pages.
if(WIN32)
    set(hardening_link_flags --dynamicbase --nxcompat --high-entropy-va)
else()
    set(hardening_link_flags -z,relro -z,now)
endif()
foreach(flag IN LISTS hardening_link_flags)
    string(MAKE_C_IDENTIFIER "HAVE_LINKER${flag}" have)
    check_linker_flag(CXX "LINKER:${flag}" ${have})
    if(${have})
        target_link_options(hardening INTERFACE $<${release}:LINKER:${flag}>)
    endif()
endforeach()
