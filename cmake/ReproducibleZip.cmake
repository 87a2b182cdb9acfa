# Run by cpack after it has made the .zip (CPACK_POST_BUILD_SCRIPTS): gives
# every entry the same time, SOURCE_DATE_EPOCH when it is set, else the time
# of the commit the sources come from, so that two builds of one commit give
# the same bytes; outside a git checkout (a release's source tarball
# unpacked), the time of CMakeLists.txt, which the tarball gives each of its
# files as the commit's. CPack itself leaves each file's build time in the
# archive; Debian's strip-nondeterminism rewrites those times and the fields
# that carry the building user.
set(epoch "$ENV{SOURCE_DATE_EPOCH}")
if(epoch STREQUAL "")
    execute_process(COMMAND git -C "${CPACK_CONSOLETOOLS_SOURCE_DIR}" rev-parse --show-toplevel
        OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE git_result ERROR_QUIET)
    file(REAL_PATH "${CPACK_CONSOLETOOLS_SOURCE_DIR}" source)
    if(git_result EQUAL 0 AND top STREQUAL source)
        execute_process(COMMAND git -C "${CPACK_CONSOLETOOLS_SOURCE_DIR}" log -1 --format=%ct
            OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    else()
        file(TIMESTAMP "${CPACK_CONSOLETOOLS_SOURCE_DIR}/CMakeLists.txt" epoch "%s" UTC)
    endif()
endif()
find_program(STRIP_NONDETERMINISM strip-nondeterminism REQUIRED)
foreach(zip IN LISTS CPACK_PACKAGE_FILES)
    execute_process(COMMAND ${STRIP_NONDETERMINISM} --type zip --timestamp ${epoch} ${zip}
        RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "ReproducibleZip: strip-nondeterminism failed on ${zip}")
    endif()
endforeach()
