# Installation of what lies around the program (desktop entry, icon, man page)
# and the Debian package built by `cpack` in the build folder.
include(GNUInstallDirs)

install(FILES ${PROJECT_SOURCE_DIR}/resources/glimmerbox.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/resources/glimmerbox.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# Debian ships manual pages compressed.
find_program(GLIMMER_GZIP gzip REQUIRED)
set(_man_page ${CMAKE_BINARY_DIR}/man/glimmerbox.6.gz)
add_custom_command(OUTPUT ${_man_page}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
  COMMAND ${GLIMMER_GZIP} -9nc ${PROJECT_SOURCE_DIR}/resources/glimmerbox.6 > ${_man_page}
  DEPENDS ${PROJECT_SOURCE_DIR}/resources/glimmerbox.6
  COMMENT "Compressing the manual page")
add_custom_target(glimmer_man_page ALL DEPENDS ${_man_page})
install(FILES ${_man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME glimmerbox)
set(CPACK_PACKAGE_VENDOR "Glimmerbox")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Glimmerbox developers <glimmerbox@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "screen saver that plays Flash movies")
set(CPACK_PACKAGE_DESCRIPTION
  "Glimmerbox covers the screen in black and plays Flash movies (.swf) with its own
movie engine: one movie over and over, or the movies of its folder in turn or at
random. It runs on its own or as an XScreenSaver hack, and comes with a settings
dialog and three demo movies.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT) # glimmerbox_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
# Dependencies are the packages of the shared libraries the program links.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The settings dialog asks for a Japanese-capable sans font.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-ipafont-gothic")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "xscreensaver")
set(CPACK_STRIP_FILES ON)
include(CPack)
