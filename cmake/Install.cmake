# Installed in the layout of a Debian game, under any prefix: the command games/zennovar is a
# small launcher that starts the program (libexec/zennovar/zennovar) in the folder of its sound
# files (share/games/zennovar), since the game looks for them in its working directory. The
# desktop entry and the AppStream metainfo are named after the application's id; the icon goes
# into the hicolor theme, the manual page into section 6. The .deb is made from debian/.
include(GNUInstallDirs)

set(ZEN_APP_ID org.zennovar.Zennovar)
set(ZEN_INSTALL_GAMESDIR games CACHE STRING "Where the zennovar command goes, under the prefix")
set(ZEN_INSTALL_PROGRAMDIR ${CMAKE_INSTALL_LIBEXECDIR}/zennovar)
set(ZEN_INSTALL_SOUNDDIR ${CMAKE_INSTALL_DATADIR}/games/zennovar)

# The launcher finds the program and the sound files relative to itself, so the installed tree
# works wherever it is put: a prefix, the package's /usr, or a scratch root.
foreach(place PROGRAMDIR SOUNDDIR)
  file(RELATIVE_PATH ZEN_LAUNCHER_TO_${place} "/prefix/${ZEN_INSTALL_GAMESDIR}"
       "/prefix/${ZEN_INSTALL_${place}}")
endforeach()
configure_file(packaging/zennovar.in ${CMAKE_BINARY_DIR}/launcher/zennovar @ONLY)

install(TARGETS zennovar RUNTIME DESTINATION ${ZEN_INSTALL_PROGRAMDIR})
install(PROGRAMS ${CMAKE_BINARY_DIR}/launcher/zennovar DESTINATION ${ZEN_INSTALL_GAMESDIR})
install(FILES data/zennovar.dat data/zennova1.dat data/zennova2.dat
  DESTINATION ${ZEN_INSTALL_SOUNDDIR})
install(FILES packaging/${ZEN_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/${ZEN_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES packaging/zennovar.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
foreach(size 48 128 256)
  install(FILES assets/icon/zennovar-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME zennovar.png)
endforeach()
install(FILES assets/src/icon/zennovar.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
