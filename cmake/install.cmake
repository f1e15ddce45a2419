# Installation (cmake --install) and the Debian package that CPack makes from the same rules.
#
#   bin/                                  zelto, zelto-check
#   share/applications/                   the desktop entry
#   share/metainfo/                       the AppStream metadata
#   share/icons/hicolor/<N>x<N>/apps/     the program icon, rendered from its SVG at build time
#   share/icons/hicolor/scalable/apps/    the SVG itself
#   share/man/man1/                       zelto.1.gz, zelto-check.1.gz
#   share/doc/zelto/                      copyright, changelog.gz
#
# Include this file from the top-level CMakeLists.txt once the target zelto is defined (it also
# uses zelto_iconbake from resources/icons.cmake) and before the tests, which look at ZELTO_INSTALL.

include_guard(GLOBAL)
include(GNUInstallDirs)

option(ZELTO_INSTALL "Install rules and the package, also when taken in by another project" ${PROJECT_IS_TOP_LEVEL})
if(NOT ZELTO_INSTALL)
    return()
endif()

# The release named by the project version, for the metadata and the package's change log.
set(ZELTO_RELEASE_DATE "2026-12-19")
set(ZELTO_RELEASE_DATE_RFC "Sat, 19 Dec 2026 00:00:00 +0000")
set(ZELTO_DEB_MAINTAINER "Zelto maintainers <maintainers@zelto.invalid>"
    CACHE STRING "Maintainer named in the Debian package")
set(ZELTO_APP_ID "org.zelto.zelto")
# The hicolor sizes a menu, a panel, a dock and a software centre ask for.
set(ZELTO_ICON_SIZES 16 22 24 32 48 64 128 256)

find_program(ZELTO_GZIP gzip REQUIRED)

set(_zelto_src "${PROJECT_SOURCE_DIR}")
set(_zelto_out "${PROJECT_BINARY_DIR}/install")
set(_zelto_share "${CMAKE_INSTALL_DATAROOTDIR}")
set(_zelto_made)

# Icons: the same renderer and source as the window icon, at each theme size.
set(_zelto_icon_svg "${_zelto_src}/resources/icons/zelto.svg")
foreach(_n IN LISTS ZELTO_ICON_SIZES)
    set(_png "${_zelto_out}/icons/${_n}x${_n}/zelto.png")
    add_custom_command(
        OUTPUT "${_png}"
        COMMAND ${CMAKE_COMMAND} -E make_directory "${_zelto_out}/icons/${_n}x${_n}"
        COMMAND zelto_iconbake "${_zelto_icon_svg}" "${_png}" ${_n} ${_n}
        DEPENDS "${_zelto_icon_svg}" zelto_iconbake
        COMMENT "Rendering the ${_n} x ${_n} program icon"
        VERBATIM)
    list(APPEND _zelto_made "${_png}")
    install(FILES "${_png}" DESTINATION "${_zelto_share}/icons/hicolor/${_n}x${_n}/apps")
endforeach()
install(FILES "${_zelto_icon_svg}" DESTINATION "${_zelto_share}/icons/hicolor/scalable/apps")

# Texts that carry the version or the maintainer, then compressed as Debian wants them: gzip -9
# without name or time stamp, so that two builds give the same bytes.
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ZELTO_DEB_MAINTAINER}")
configure_file("${_zelto_src}/resources/desktop/${ZELTO_APP_ID}.metainfo.xml.in"
               "${_zelto_out}/${ZELTO_APP_ID}.metainfo.xml" @ONLY)
configure_file("${_zelto_src}/doc/man/zelto.1" "${_zelto_out}/man/zelto.1" @ONLY)
configure_file("${_zelto_src}/doc/man/zelto-check.1" "${_zelto_out}/man/zelto-check.1" @ONLY)
configure_file("${_zelto_src}/cmake/deb/changelog.in" "${_zelto_out}/doc/changelog" @ONLY)
foreach(_plain man/zelto.1 man/zelto-check.1 doc/changelog)
    add_custom_command(
        OUTPUT "${_zelto_out}/${_plain}.gz"
        COMMAND "${ZELTO_GZIP}" -9nkf "${_zelto_out}/${_plain}"
        DEPENDS "${_zelto_out}/${_plain}"
        COMMENT "Compressing ${_plain}"
        VERBATIM)
    list(APPEND _zelto_made "${_zelto_out}/${_plain}.gz")
endforeach()
add_custom_target(zelto_install_files ALL DEPENDS ${_zelto_made})
# Everything the install rules take, for a build of just those (package.sh).
add_custom_target(zelto_installed)
add_dependencies(zelto_installed zelto zelto_install_files)

install(TARGETS zelto RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(FILES "${_zelto_src}/resources/desktop/${ZELTO_APP_ID}.desktop" DESTINATION "${_zelto_share}/applications")
install(FILES "${_zelto_out}/${ZELTO_APP_ID}.metainfo.xml" DESTINATION "${_zelto_share}/metainfo")
install(FILES "${_zelto_out}/man/zelto.1.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
install(FILES "${_zelto_src}/cmake/deb/copyright" "${_zelto_out}/doc/changelog.gz"
        DESTINATION "${_zelto_share}/doc/zelto")

# The checker may be defined anywhere in the project, also after this file: look for it once
# the top-level directory has been read.
function(_zelto_install_checker)
    if(TARGET zelto-check)
        install(TARGETS zelto-check RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
        add_dependencies(zelto_installed zelto-check)
        install(FILES "${PROJECT_BINARY_DIR}/install/man/zelto-check.1.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
    endif()
endfunction()
cmake_language(DEFER DIRECTORY "${PROJECT_SOURCE_DIR}" CALL _zelto_install_checker)

# The Debian package: cpack -G DEB in the build folder (package.sh does it all).
if(PROJECT_IS_TOP_LEVEL)
    set(CPACK_GENERATOR DEB)
    set(CPACK_PACKAGE_NAME zelto)
    set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
    set(CPACK_PACKAGE_VENDOR "the Zelto developers")
    set(CPACK_PACKAGE_CONTACT "${ZELTO_DEB_MAINTAINER}")
    set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
    set(CPACK_STRIP_FILES ON)
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    set(CPACK_DEBIAN_PACKAGE_SECTION video)
    set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
    # Library dependencies as dpkg-shlibdeps finds them in the binaries.
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "live title projector for cinemas and stages")
    # CPack puts the summary first and indents these lines; an empty line separates paragraphs.
    set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
        "Zelto fills the screen with a black background meant for the projector and
shows the current title, one to four lines, in a display frame that can be
dragged anywhere. Titles come from a plain-text file or a SubRip file, in
UTF-8, UTF-16, UTF-32 or a legacy code page; the operator steps through them
by hand or lets a timer run a SubRip file on its timecodes, and can correct a
title during the show.

zelto-check reads title files without a display and reports their encoding,
titles, widest lines and problems, and repairs SubRip files where no guessing
is needed.")
    include(CPack)
endif()
