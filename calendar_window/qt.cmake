# The main window: its description reader, builder, labels and handlers.
if(TARGET yearcal_month_grid AND TARGET yearcal_year_field)
  add_library(yearcal_window STATIC
    calendar_window/tlabel.cpp
    calendar_window/unit1.cpp
    calendar_window/window_builder.cpp
    calendar_window/window_font.cpp
    resources/app_resources.qrc
  )
  find_package(Fontconfig REQUIRED)
  target_link_libraries(yearcal_window PUBLIC yearcal_core yearcal_month_grid yearcal_year_field Qt6::Widgets)
  target_link_libraries(yearcal_window PRIVATE Fontconfig::Fontconfig)
  target_include_directories(yearcal_window PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
endif()
