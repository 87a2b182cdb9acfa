# 32-bit x86 (i386) through g++'s multilib: g++ -m32. The kernel of an x86-64
# machine runs such programs itself, so no emulator is named unless this one
# cannot (TEST_EMULATOR on the command line, for example qemu-i386).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER gcc)
set(CMAKE_CXX_COMPILER g++)
set(CMAKE_C_FLAGS_INIT -m32)
set(CMAKE_CXX_FLAGS_INIT -m32)
set(CMAKE_EXE_LINKER_FLAGS_INIT -m32)
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)
if(DEFINED TEST_EMULATOR)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${TEST_EMULATOR})
endif()

# The kernel's asm headers are reached through /usr/include/asm, a link that
# gcc-multilib makes; g++-12-multilib alone, which Debian's cross compilers
# can stand beside, leaves it out. The x86-64 asm headers serve both widths,
# so a link to them in the build tree stands in, searched last.
if(NOT EXISTS /usr/include/asm AND EXISTS /usr/include/x86_64-linux-gnu/asm)
    set(i386_asm_root ${CMAKE_BINARY_DIR}/i386-include)
    file(MAKE_DIRECTORY ${i386_asm_root})
    file(CREATE_LINK /usr/include/x86_64-linux-gnu/asm ${i386_asm_root}/asm SYMBOLIC)
    set(CMAKE_C_STANDARD_INCLUDE_DIRECTORIES ${i386_asm_root})
    set(CMAKE_CXX_STANDARD_INCLUDE_DIRECTORIES ${i386_asm_root})
endif()
