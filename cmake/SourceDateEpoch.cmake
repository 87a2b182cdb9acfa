# source_date_epoch(SOURCE_DIR OUT): sets OUT to the time, in seconds since
# the epoch, that a build of the tree SOURCE_DIR stamps into what it packs:
# SOURCE_DATE_EPOCH when it is set, else the time of the commit that the
# sources come from; outside a git checkout of that tree (a release's source
# tarball unpacked), the time of CMakeLists.txt, which the tarball gives
# each of its files as the commit's. So two builds of one commit, from a
# clone or from its tarball, stamp the same time, never the clock's.
function(source_date_epoch source_dir out)
    set(epoch "$ENV{SOURCE_DATE_EPOCH}")
    if(epoch STREQUAL "")
        execute_process(COMMAND git -C "${source_dir}" rev-parse --show-toplevel
            OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE git_result ERROR_QUIET)
        file(REAL_PATH "${source_dir}" source)
        if(git_result EQUAL 0 AND top STREQUAL source)
            execute_process(COMMAND git -C "${source_dir}" log -1 --format=%ct
                OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
        else()
            file(TIMESTAMP "${source_dir}/CMakeLists.txt" epoch "%s" UTC)
        endif()
    endif()
    set(${out} "${epoch}" PARENT_SCOPE)
endfunction()
