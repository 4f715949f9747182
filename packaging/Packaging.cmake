# The Debian package: `cmake --build BUILD --target package` makes corvane_VERSION_ARCH.deb in
# BUILD with CPack. Its run-time dependencies come from the binary (dpkg-shlibdeps); the files it
# holds are the project's install rules, plus the copyright file and changelog that Debian wants
# in /usr/share/doc/corvane. docs/packaging.md says how the package is checked.

find_program(GZIP_PROGRAM gzip REQUIRED)

# Installs SOURCE compressed as Debian does it (gzip -9, no name or time stamp, so the result
# depends on the content alone) as DESTINATION/NAME.gz.
function(corvane_install_gzipped source destination)
    get_filename_component(name ${source} NAME)
    set(out ${CMAKE_CURRENT_BINARY_DIR}/gz/${name}.gz)
    add_custom_command(
        OUTPUT ${out}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/gz
        COMMAND sh -c "\"$0\" -9n < \"$1\" > \"$2\"" ${GZIP_PROGRAM} ${source} ${out}
        DEPENDS ${source}
        VERBATIM)
    string(MAKE_C_IDENTIFIER ${name} target)
    add_custom_target(gzip-${target} ALL DEPENDS ${out})
    install(FILES ${out} DESTINATION ${destination})
endfunction()

set(CORVANE_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/corvane)
# CPack strips the program (CPACK_STRIP_FILES); like dh_strip, also drop the sections that only
# name the compiler.
install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
        execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment --remove-section=.note
            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/corvane\"
            COMMAND_ERROR_IS_FATAL ANY)
    endif()")
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright DESTINATION ${CORVANE_DOCDIR})
corvane_install_gzipped(${CMAKE_CURRENT_LIST_DIR}/changelog ${CORVANE_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME corvane)
set(CPACK_PACKAGE_VENDOR "Corvane team")
set(CPACK_PACKAGE_CONTACT "Corvane team <corvane@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "photo-printing wizard")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://example.org/corvane")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT) # corvane_2.0.0_amd64.deb
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The print server; the fonts the window's layout is measured in (platform/widgets/Ui.cpp), which
# dpkg-shlibdeps cannot see: without them the text falls back to another face; and Qt's Wayland
# plugin, a library Qt loads at run time, so that the window opens natively on a Wayland desktop
# (without it Qt falls back to XWayland, where there is one); the C library's messages in other
# languages, for the reasons of errors in the program's language; CUPS's words in other languages,
# for a driverless printer's options in the program's language (cups brings them, a machine that
# prints through another machine's server may have only the client).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "cups, cups-common, fonts-dejavu-extra, fonts-liberation, libc-l10n, qt6-translations-l10n, qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS printer-driver-cups-pdf)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# The long description under the summary, wrapped below 80 columns.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Corvane walks you through printing photos: open JPEG and BMP photos, turn
any one of them into a tile sheet (a grid of copies with white margins),
choose for each photo how it sits on the paper (the largest size that
keeps its proportions, stretched over the whole page, or exact dimensions
in inches or centimetres, centred or in the corner), pick the printer,
the orientation and the printer's settings, and print each photo as its
own one-page job through CUPS.")

include(CPack)
