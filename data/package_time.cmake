# Read by cpack before it packs. Without a SOURCE_DATE_EPOCH from the caller, the package's
# times are those of the commit that is checked out, so that whoever packs one commit, wherever
# and whenever, gets the same bytes; outside a git checkout, the release date.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    # A clone that another user owns is still read (as root in a container, for one).
    execute_process(COMMAND git -c safe.directory=* -C ${CPACK_BURGMAKER_SOURCE_DIR}
                            log -1 --format=%ct
                    OUTPUT_VARIABLE commit_time
                    OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE git_failed
                    ERROR_QUIET)
    if(git_failed OR NOT commit_time MATCHES "^[0-9]+$")
        set(commit_time ${CPACK_BURGMAKER_RELEASE_EPOCH})
    endif()
    set(ENV{SOURCE_DATE_EPOCH} ${commit_time})
endif()
