# warnings: an interface target with the compiler warnings that the project's
# own code is held to. Every target built from the project's sources links it,
# so that a new target gets them by one link; GoogleTest's sources, built for
# another target, do not. With WARNINGS_AS_ERRORS, which the developer presets
# set, a warning fails the build; a user's plain build only shows it.
#
# A warning goes in the list of the compilers that know it: a compiler fails
# on an option it does not know when warnings are errors (clang 14 on
# -Wduplicated-cond), so one that only GCC knows stays out of clang's builds.
add_library(warnings INTERFACE)
option(WARNINGS_AS_ERRORS "Fail the build on a warning in the project's code" OFF)
set(warnings_shared -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion)
set(warnings_gcc -Wduplicated-cond -Wduplicated-branches -Wlogical-op)
set(warnings_clang -Wcomma -Wunreachable-code)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set(warnings_own ${warnings_gcc})
elseif(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    set(warnings_own ${warnings_clang})
endif()
target_compile_options(warnings INTERFACE ${warnings_shared} ${warnings_own}
    $<$<BOOL:${WARNINGS_AS_ERRORS}>:-Werror>)
