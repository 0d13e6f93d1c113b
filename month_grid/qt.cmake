# The month grid widget: painting and input over the Qt-free date model.
add_library(yearcal_month_grid STATIC
  month_grid/grid_geometry.hpp
  month_grid/grid_navigation.hpp
  month_grid/cell_text_cache.hpp
  month_grid/cell_text_cache.cpp
  month_grid/tcalendar.hpp
  month_grid/tcalendar.cpp
  month_grid/tcalendar_paint.cpp
  month_grid/header_text_layout.hpp
  month_grid/header_text_layout.cpp
  month_grid/locale_day_names.hpp
  month_grid/locale_day_names.cpp
  month_grid/grid_cell_accessible.hpp
  month_grid/grid_cell_accessible.cpp
  month_grid/tcalendar_accessible.hpp
  month_grid/tcalendar_accessible.cpp
)
target_include_directories(yearcal_month_grid PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
# ICU's calendar data names the weekdays (Debian libicu-dev; Qt itself links ICU).
find_package(ICU REQUIRED COMPONENTS uc i18n)
target_link_libraries(yearcal_month_grid PUBLIC yearcal_core Qt6::Widgets PRIVATE ICU::i18n ICU::uc)
