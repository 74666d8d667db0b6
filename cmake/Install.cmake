# Installed like a desktop game: the program in bin/, its sound files in share/zennovar/ (where
# the desktop entry starts it), the desktop entry and the icon in the hicolor theme; and a .deb.
include(GNUInstallDirs)

# The desktop entry names the folder of the sound files, so it is written when installing, for
# the prefix installed to (cmake --install --prefix, or /usr inside the package), straight into
# the installed tree (under DESTDIR when one is given): the build tree is not written to.
install(CODE "
  set(ZEN_DATA_DIR \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/zennovar\")
  set(zen_desktop_entry
      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications/zennovar.desktop\")
  message(STATUS \"Installing: \${zen_desktop_entry}\")
  configure_file(\"${CMAKE_SOURCE_DIR}/packaging/zennovar.desktop.in\" \"\${zen_desktop_entry}\" @ONLY)
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${zen_desktop_entry}\")
")

install(TARGETS zennovar RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES data/zennovar.dat data/zennova1.dat data/zennova2.dat
  DESTINATION ${CMAKE_INSTALL_DATADIR}/zennovar)
foreach(size 48 128 256)
  install(FILES assets/icon/zennovar-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME zennovar.png)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zennovar)
set(CPACK_PACKAGE_VENDOR "Vrolde")
set(CPACK_PACKAGE_CONTACT "Zennovar developers <zennovar@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Full-screen arcade game among the stars")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries come from the program's own links; the soundfont and the fonts it finds at run
# time are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "timgm6mb-soundfont | fluid-soundfont-gm, fonts-liberation2, fontconfig")
include(CPack)
