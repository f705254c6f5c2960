# Precompiled headers: the standard library's and Qt's headers that most sources include (and, for
# the tests, GoogleTest's) are compiled once per build, by two donor targets, and every target
# that uses Qt reuses the donor of its kind. Parsing these headers was most of the time of a small
# source. Configure with -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON to build without them.
#
# A precompiled header serves only sources compiled with the same macros: every consumer is given
# the Qt module macros the donors have (they matter to no header but Qt's), and the Qt Test
# header, whose macros name each test program's own folders, stays out.

# GCC 12 stops treating the standard headers as system headers once they come precompiled: its
# false positives about std::string copies at -O2 and above (array bounds, overflowing or
# overreading copies, all inside char_traits.h) then show in sources that build strings. A build
# without precompiled headers keeps these warnings.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  add_compile_options(-Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)
endif()

set(dc917_pch_comunes
  <algorithm> <array> <cstdint> <filesystem> <fstream> <functional> <map> <memory> <optional> <set>
  <stdexcept> <string> <string_view> <utility> <vector>
  <QApplication> <QDialog> <QKeyEvent> <QLabel> <QLineEdit> <QPushButton> <QString> <QWidget>)
set(dc917_pch_qt Qt6::Widgets Qt6::PrintSupport)
set(dc917_pch_macros QT_CORE_LIB QT_GUI_LIB QT_WIDGETS_LIB QT_PRINTSUPPORT_LIB)

add_library(dc917_pch OBJECT ${CMAKE_CURRENT_LIST_DIR}/pch.cpp)
target_link_libraries(dc917_pch PRIVATE ${dc917_pch_qt})
target_precompile_headers(dc917_pch PRIVATE ${dc917_pch_comunes})

add_library(dc917_pch_pruebas OBJECT ${CMAKE_CURRENT_LIST_DIR}/pch.cpp)
target_link_libraries(dc917_pch_pruebas PRIVATE ${dc917_pch_qt} GTest::gtest GTest::gmock)
target_compile_options(dc917_pch_pruebas PRIVATE ${DC917_OPCIONES_PRUEBAS})
target_precompile_headers(dc917_pch_pruebas PRIVATE ${dc917_pch_comunes} <gtest/gtest.h> <gmock/gmock.h>)

# Whether target `t` links Qt, directly or through the libraries it links (in `resultado`).
function(dc917_usa_qt t resultado)
  set(pendientes ${t})
  set(vistos "")
  while(pendientes)
    list(POP_FRONT pendientes actual)
    if(actual MATCHES "^Qt6::")
      set(${resultado} TRUE PARENT_SCOPE)
      return()
    endif()
    if(NOT TARGET ${actual} OR actual IN_LIST vistos)
      continue()
    endif()
    list(APPEND vistos ${actual})
    get_target_property(tipo ${actual} TYPE)
    set(enlaces "")
    if(NOT tipo STREQUAL "INTERFACE_LIBRARY")
      get_target_property(propios ${actual} LINK_LIBRARIES)
      if(propios)
        list(APPEND enlaces ${propios})
      endif()
    endif()
    get_target_property(interfaz ${actual} INTERFACE_LINK_LIBRARIES)
    if(interfaz)
      list(APPEND enlaces ${interfaz})
    endif()
    foreach(e IN LISTS enlaces)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" e "${e}")
      list(APPEND pendientes ${e})
    endforeach()
  endwhile()
  set(${resultado} FALSE PARENT_SCOPE)
endfunction()

# Every C++ target under `dir` that uses Qt reuses a donor: the tests' when it links GoogleTest.
function(dc917_usa_pch dir)
  get_property(objetivos DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(t IN LISTS objetivos)
    get_target_property(tipo ${t} TYPE)
    if(t MATCHES "^dc917_pch" OR NOT tipo MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    get_target_property(fuentes ${t} SOURCES)
    list(FILTER fuentes INCLUDE REGEX "\\.cpp$")
    dc917_usa_qt(${t} qt)
    if(NOT fuentes OR NOT qt)
      continue()
    endif()
    get_target_property(enlaces ${t} LINK_LIBRARIES)
    list(FILTER enlaces INCLUDE REGEX "^(GTest::|testutils$|testutils_qt$)")
    target_compile_definitions(${t} PRIVATE ${dc917_pch_macros})
    if(enlaces)
      target_precompile_headers(${t} REUSE_FROM dc917_pch_pruebas)
    else()
      target_precompile_headers(${t} REUSE_FROM dc917_pch)
    endif()
  endforeach()
  get_property(subcarpetas DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(s IN LISTS subcarpetas)
    dc917_usa_pch(${s})
  endforeach()
endfunction()
