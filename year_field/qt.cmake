# The year field widget: the edit box, its button pair and the glyph resources.
add_library(yearcal_year_field STATIC
  ${CMAKE_CURRENT_LIST_DIR}/spin_glyphs.hpp
  ${CMAKE_CURRENT_LIST_DIR}/spin_glyphs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/typed_characters.hpp
  ${CMAKE_CURRENT_LIST_DIR}/typed_characters.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pasted_text.hpp
  ${CMAKE_CURRENT_LIST_DIR}/pasted_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ttimerspeedbutton.hpp
  ${CMAKE_CURRENT_LIST_DIR}/ttimerspeedbutton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tspinbutton.hpp
  ${CMAKE_CURRENT_LIST_DIR}/tspinbutton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tspinedit.hpp
  ${CMAKE_CURRENT_LIST_DIR}/tspinedit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tspinedit_accessible.hpp
  ${CMAKE_CURRENT_LIST_DIR}/tspinedit_accessible.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../resources/glyphs.qrc
)
target_include_directories(yearcal_year_field PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(yearcal_year_field PUBLIC yearcal_core Qt6::Widgets)
