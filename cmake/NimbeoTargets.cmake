# Two shared precompiled headers: one for the UI-free libraries and one for the widget ones.
# Every target reuses one of them, so Qt's headers are parsed twice per build, not per target.
add_library(nimbeo_pch_core OBJECT ${CMAKE_CURRENT_LIST_DIR}/pch_stub.cpp)
target_link_libraries(nimbeo_pch_core PUBLIC Qt6::Core)
target_precompile_headers(nimbeo_pch_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/pch_core.h)

add_library(nimbeo_pch_widgets OBJECT ${CMAKE_CURRENT_LIST_DIR}/pch_stub.cpp)
target_link_libraries(nimbeo_pch_widgets PUBLIC Qt6::Widgets)
target_precompile_headers(nimbeo_pch_widgets PRIVATE ${CMAKE_CURRENT_LIST_DIR}/pch_widgets.h)

# add_nimbeo_library(name [UI] SOURCES ... DEPENDS ...)
function(add_nimbeo_library name)
  cmake_parse_arguments(ARG "UI" "" "SOURCES;DEPENDS;TIME_ZONES" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  if(ARG_UI)
    target_link_libraries(${name} PUBLIC Qt6::Widgets)
    target_precompile_headers(${name} REUSE_FROM nimbeo_pch_widgets)
  else()
    target_link_libraries(${name} PUBLIC Qt6::Core)
    target_precompile_headers(${name} REUSE_FROM nimbeo_pch_core)
  endif()
endfunction()

# add_nimbeo_test(name [UI | EVENT_LOOP] SOURCES ... DEPENDS ...): one executable per area.
# UI tests run on the offscreen platform with a QApplication made by their main().
function(add_nimbeo_test name)
  # TIME_ZONES: the tests run once in each zone (TZ), their names ending in the zone's.
  # EVENT_LOOP: a QCoreApplication for the run, for timers, streams and the network.
  cmake_parse_arguments(ARG "UI;EVENT_LOOP" "" "SOURCES;DEPENDS;TIME_ZONES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  if(ARG_UI)
    target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} nimbeo_test_ui_main)
    target_precompile_headers(${name} REUSE_FROM nimbeo_pch_widgets)
  elseif(ARG_EVENT_LOOP)
    target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} nimbeo_test_core_main)
    target_precompile_headers(${name} REUSE_FROM nimbeo_pch_core)
  else()
    target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} nimbeo_test_support GTest::gtest_main)
    target_precompile_headers(${name} REUSE_FROM nimbeo_pch_core)
  endif()
  set(environment "QT_QPA_PLATFORM=offscreen;XDG_RUNTIME_DIR=${CMAKE_BINARY_DIR}/xdg-runtime")
  if(NOT ARG_TIME_ZONES)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES ENVIRONMENT "${environment}")
  endif()
  foreach(zone IN LISTS ARG_TIME_ZONES)
    string(REGEX REPLACE "[^A-Za-z]" "" suffix "${zone}")
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST TEST_SUFFIX ".${suffix}"
      PROPERTIES ENVIRONMENT "${environment};TZ=${zone}")
  endforeach()
endfunction()
