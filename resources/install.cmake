# Desktop integration beside bin/yearcal: the menu entry and the application icon in
# the hicolor theme. yearcal.png is mainicon.bmp with its magenta background made
# transparent: convert mainicon.bmp -transparent '#FF00FF' -strip PNG32:yearcal.png
include(GNUInstallDirs)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/yearcal.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/yearcal.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps)
