# Run by cpack on the package's staging tree: strips the program as Debian's own packaging
# does, which also drops the compiler's notes in .comment that a plain strip keeps.
execute_process(
    COMMAND ${CPACK_BURGMAKER_STRIP} --remove-section=.comment --remove-section=.note
            ${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/${CPACK_BURGMAKER_PROGRAM}
    COMMAND_ERROR_IS_FATAL ANY)
