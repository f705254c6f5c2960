# Precompiled headers: the standard library's and Qt's headers that most sources include (and, for
# the tests, GoogleTest's) are compiled once per build, by three donor targets, and every target
# that uses Qt reuses the donor of its kind: Qt Core alone (the box engine and what else needs no
# widgets keeps seeing no widget header), Qt Widgets, or the tests'. Parsing these headers was
# most of the time of a small source. Configure with -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON to
# build without them.
#
# A precompiled header serves only sources compiled with the same macros: every consumer of the
# widgets' and the tests' donors is given the Qt module macros they have (they matter to no header
# but Qt's), and the Qt Test header, whose macros name each test program's own folders, stays out.
include(${CMAKE_CURRENT_LIST_DIR}/enlaces.cmake)

# GCC 12 stops treating the standard headers as system headers once they come precompiled: its
# false positives about std::string copies at -O2 and above (array bounds, overflowing or
# overreading copies, all inside char_traits.h) then show in sources that build strings. A build
# without precompiled headers keeps these warnings.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  add_compile_options(-Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)
endif()

set(dc917_pch_std
  <algorithm> <array> <cstdint> <filesystem> <fstream> <functional> <map> <memory> <optional> <set>
  <stdexcept> <string> <string_view> <utility> <vector>)
set(dc917_pch_core ${dc917_pch_std} <QByteArray> <QString>)
set(dc917_pch_widgets ${dc917_pch_core}
  <QApplication> <QDialog> <QKeyEvent> <QLabel> <QLineEdit> <QPushButton> <QWidget>)
set(dc917_pch_qt Qt6::Widgets Qt6::PrintSupport)
# QT_NO_DEBUG as Qt Core gives it, for the consumers that reach Qt only through a library's
# private links.
set(dc917_pch_macros_core QT_CORE_LIB $<$<NOT:$<CONFIG:Debug>>:QT_NO_DEBUG>)
set(dc917_pch_macros ${dc917_pch_macros_core} QT_GUI_LIB QT_WIDGETS_LIB QT_PRINTSUPPORT_LIB)

add_library(dc917_pch_core OBJECT ${CMAKE_CURRENT_LIST_DIR}/pch.cpp)
target_link_libraries(dc917_pch_core PRIVATE Qt6::Core)
target_precompile_headers(dc917_pch_core PRIVATE ${dc917_pch_core})

add_library(dc917_pch_widgets OBJECT ${CMAKE_CURRENT_LIST_DIR}/pch.cpp)
target_link_libraries(dc917_pch_widgets PRIVATE ${dc917_pch_qt})
target_precompile_headers(dc917_pch_widgets PRIVATE ${dc917_pch_widgets})

add_library(dc917_pch_pruebas OBJECT ${CMAKE_CURRENT_LIST_DIR}/pch.cpp)
target_link_libraries(dc917_pch_pruebas PRIVATE ${dc917_pch_qt} GTest::gtest GTest::gmock)
target_compile_options(dc917_pch_pruebas PRIVATE ${DC917_OPCIONES_PRUEBAS})
target_precompile_headers(dc917_pch_pruebas PRIVATE ${dc917_pch_widgets} <gtest/gtest.h> <gmock/gmock.h>)

# What of Qt target `t` links, directly or through the libraries it links: "widgets" (any module
# above Core), "core" or "" (in `resultado`).
function(dc917_usa_qt t resultado)
  set(nivel "")
  set(pendientes ${t})
  set(vistos "")
  while(pendientes)
    list(POP_FRONT pendientes actual)
    if(actual STREQUAL "Qt6::Core")
      set(nivel core)
      continue()
    elseif(actual MATCHES "^Qt6::")
      set(${resultado} widgets PARENT_SCOPE)
      return()
    endif()
    if(NOT TARGET ${actual} OR actual IN_LIST vistos)
      continue()
    endif()
    list(APPEND vistos ${actual})
    dc917_enlaces(${actual} enlaces)
    foreach(e IN LISTS enlaces)
      list(APPEND pendientes ${e})
    endforeach()
  endwhile()
  set(${resultado} "${nivel}" PARENT_SCOPE)
endfunction()

# Every C++ target under `dir` that uses Qt reuses a donor: the tests' when it links GoogleTest,
# else the one of the Qt it links.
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
    get_target_property(enlaces ${t} LINK_LIBRARIES)
    list(FILTER enlaces INCLUDE REGEX "^(GTest::|testutils$|testutils_qt$)")
    # (A program without Qt would link none of the Qt references its headers leave.)
    if(NOT fuentes OR NOT qt)
      continue()
    endif()
    if(enlaces)
      target_compile_definitions(${t} PRIVATE ${dc917_pch_macros})
      target_precompile_headers(${t} REUSE_FROM dc917_pch_pruebas)
    elseif(qt STREQUAL "widgets")
      target_compile_definitions(${t} PRIVATE ${dc917_pch_macros})
      target_precompile_headers(${t} REUSE_FROM dc917_pch_widgets)
    else()
      target_compile_definitions(${t} PRIVATE ${dc917_pch_macros_core})
      target_precompile_headers(${t} REUSE_FROM dc917_pch_core)
    endif()
  endforeach()
  get_property(subcarpetas DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(s IN LISTS subcarpetas)
    dc917_usa_pch(${s})
  endforeach()
endfunction()
