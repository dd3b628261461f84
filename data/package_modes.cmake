# Run by cpack on each package it made. The modes of a .deb's ar members are those of the files
# that cpack wrote them from, and so follow the packer's umask; each becomes 0644, as dpkg-deb
# writes them, so that the package does not depend on who packed it.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    file(SIZE ${package} package_size)
    # After the archive's "!<arch>\n", each member is a 60-byte header (the mode at 40, eight
    # bytes of octal; the size at 48, ten bytes of decimal) and its data, padded to even.
    set(header 8)
    while(header LESS package_size)
        math(EXPR size_at "${header} + 48")
        file(READ ${package} member_size OFFSET ${size_at} LIMIT 10)
        string(STRIP "${member_size}" member_size)
        math(EXPR mode_at "${header} + 40")
        execute_process(
            COMMAND sh -c "printf '100644  ' | dd of=\"$0\" bs=1 seek=\"$1\" conv=notrunc status=none"
                    ${package} ${mode_at}
            COMMAND_ERROR_IS_FATAL ANY)
        math(EXPR header "${header} + 60 + ${member_size} + ${member_size} % 2")
    endwhile()
endforeach()
