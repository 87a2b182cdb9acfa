# warnings: an interface target with the compiler warnings that the project's
# own code is held to. Every target built from the project's sources links it,
# so that a new target gets them by one link; GoogleTest's sources, built for
# another target, do not. With WARNINGS_AS_ERRORS, which the developer presets
# set, a warning fails the build; a user's plain build only shows it.
add_library(warnings INTERFACE)
option(WARNINGS_AS_ERRORS "Fail the build on a warning in the project's code" OFF)
target_compile_options(warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion
    $<$<BOOL:${WARNINGS_AS_ERRORS}>:-Werror>)
