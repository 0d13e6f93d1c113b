# Desktop integration beside bin/yearcal: the menu entry, the software centre's
# description, the manual page and the application icon in the hicolor theme.
# yearcal.png is mainicon.bmp with its magenta background made transparent:
#   convert mainicon.bmp -transparent '#FF00FF' -strip PNG32:yearcal.png
# and the other sizes in icons/ are drawn from it by make_icons.py.
include(GNUInstallDirs)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/yearcal.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/example.yearcal.YearCalendar.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/docs/yearcal.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/yearcal.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/icons/yearcal.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 24 48 64 128 256)
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/icons/yearcal-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME yearcal.png)
endforeach()
