# The application shell, as a library so that tests and benchmarks build the program
# exactly as the executable does, and the executable itself.
if(TARGET yearcal_month_grid AND TARGET yearcal_year_field)
  add_library(yearcal_app STATIC app/tapplication.cpp app/startup.cpp app/session_end.cpp
              app/qt_environment.cpp)
  target_link_libraries(yearcal_app PUBLIC yearcal_window Qt6::Widgets ${CMAKE_DL_LIBS})

  add_executable(yearcal app/main.cpp)
  target_link_libraries(yearcal PRIVATE yearcal_app)
  set_target_properties(yearcal PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  install(TARGETS yearcal RUNTIME DESTINATION bin)
  include(${PROJECT_SOURCE_DIR}/resources/install.cmake)
endif()
