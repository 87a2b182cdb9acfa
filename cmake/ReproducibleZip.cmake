# Run by cpack after it has made the .zip (CPACK_POST_BUILD_SCRIPTS): gives
# every entry the same time, the source's (cmake/SourceDateEpoch.cmake), so
# that two builds of one commit give the same bytes. CPack itself leaves
# each file's build time in the archive; Debian's strip-nondeterminism
# rewrites those times and the fields that carry the building user.
include(${CMAKE_CURRENT_LIST_DIR}/SourceDateEpoch.cmake)
source_date_epoch("${CPACK_CONSOLETOOLS_SOURCE_DIR}" epoch)
find_program(STRIP_NONDETERMINISM strip-nondeterminism REQUIRED)
foreach(zip IN LISTS CPACK_PACKAGE_FILES)
    execute_process(COMMAND ${STRIP_NONDETERMINISM} --type zip --timestamp ${epoch} ${zip}
        RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "ReproducibleZip: strip-nondeterminism failed on ${zip}")
    endif()
endforeach()
