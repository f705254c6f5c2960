# Read by ctest (a test include file): one test per GoogleTest suite of a test program, run as
# one process with --gtest_filter=Suite.*, from the listing the build wrote beside the program.
# Set before: programa, lista, entorno, fijacion (empty when none), excluidas (suites left out).
if(NOT EXISTS "${lista}")
  add_test("${programa}_NOT_BUILT" "${programa}_NOT_BUILT")
  return()
endif()
file(STRINGS "${lista}" lineas)
foreach(linea IN LISTS lineas)
  # A suite's line ends with "." (a typed or parameterised one adds "  # TypeParam = ...").
  if(linea MATCHES "^([A-Za-z_][A-Za-z0-9_/]*)\\.( .*)?$")
    set(suite "${CMAKE_MATCH_1}")
    list(FIND excluidas "${suite}" excluida)
    if(NOT excluida EQUAL -1)
      continue()
    endif()
    add_test("${suite}" "${programa}" "--gtest_filter=${suite}.*")
    set_tests_properties("${suite}" PROPERTIES ENVIRONMENT "${entorno}" LABELS "gtest")
    if(fijacion)
      set_tests_properties("${suite}" PROPERTIES FIXTURES_REQUIRED "${fijacion}")
    endif()
  endif()
endforeach()
