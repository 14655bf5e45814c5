# What `cmake --install` puts where (under --prefix and DESTDIR as usual), and the
# Debian package `cpack -G DEB` makes of it.
include(GNUInstallDirs)

install(TARGETS pkeeper RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PK_MANUAL_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PK_COMPLETION} DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/examples/DEMO.PBK
  ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/patchkeeper)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME patchkeeper)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "librarian and editor for the preset banks of wavetable MIDI boards")
# The long description below the summary; cpack indents it as Debian wants.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Patchkeeper is a full-screen, keyboard-driven librarian and editor for
wavetable MIDI boards that speak the Proteus system-exclusive dialect of
preset dumps, in an 80x25 terminal. It edits the presets of a bank with
every change heard at once on the board, copies and moves presets between
banks, sets up the MIDI channels and sends whole banks at the cable's rate
through ALSA, JACK or a raw MIDI device.

Sub-commands for scripts list, check and repair, compare, send, convert and
take apart banks without the full screen.")
set(PK_PACKAGE_MAINTAINER "Patchkeeper developers <patchkeeper@example.org>" CACHE STRING
  "The Maintainer field of the Debian package")
set(CPACK_PACKAGE_CONTACT ${PK_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
  GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_STRIP_FILES ON)
# Debian keeps manual pages and the changelog compressed.
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/debian_files.cmake)
set(CPACK_PK_CHANGELOG ${PROJECT_SOURCE_DIR}/packaging/changelog)
include(CPack)
