# The application shell, as a library so that tests and benchmarks build the program
# exactly as the executable does, and the executable itself.
if(TARGET yearcal_month_grid AND TARGET yearcal_year_field)
  add_library(yearcal_app STATIC app/tapplication.cpp app/startup.cpp app/session_end.cpp
              app/qt_environment.cpp app/drop_refusal.cpp)
  # libxcb (Debian libxcb1-dev, with Qt's own development files): the drop refusal reads
  # X11 events as Qt receives them.
  find_library(YEARCAL_XCB_LIBRARY xcb REQUIRED)
  target_link_libraries(yearcal_app PUBLIC yearcal_window Qt6::Widgets ${CMAKE_DL_LIBS}
                        PRIVATE ${YEARCAL_XCB_LIBRARY})

  # The program, and the command that starts it (app/launcher.cpp says why): bin/yearcal
  # and libexec/yearcal/yearcal, laid out alike in the build tree.
  include(GNUInstallDirs)
  add_executable(yearcal_program app/main.cpp)
  target_link_libraries(yearcal_program PRIVATE yearcal_app)
  set_target_properties(yearcal_program PROPERTIES OUTPUT_NAME yearcal
                        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/libexec/yearcal)
  install(TARGETS yearcal_program RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/yearcal)

  add_executable(yearcal app/launcher.cpp)
  target_link_options(yearcal PRIVATE -Wl,--as-needed)
  file(RELATIVE_PATH installed_program ${CMAKE_INSTALL_FULL_BINDIR}
       ${CMAKE_INSTALL_FULL_LIBEXECDIR}/yearcal/yearcal)
  target_compile_definitions(yearcal PRIVATE YEARCAL_INSTALLED_PROGRAM="${installed_program}")
  set_target_properties(yearcal PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  add_dependencies(yearcal yearcal_program)
  install(TARGETS yearcal RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  include(${PROJECT_SOURCE_DIR}/resources/install.cmake)
endif()
