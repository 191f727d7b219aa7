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
  cmake_parse_arguments(ARG "UI" "" "SOURCES;DEPENDS" ${ARGN})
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

# add_nimbeo_test(name [UI] SOURCES ... DEPENDS ...): one executable per area.
# UI tests run on the offscreen platform with a QApplication made by their main().
function(add_nimbeo_test name)
  cmake_parse_arguments(ARG "UI" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  if(ARG_UI)
    target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} nimbeo_test_ui_main)
    target_precompile_headers(${name} REUSE_FROM nimbeo_pch_widgets)
  else()
    target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} nimbeo_test_support GTest::gtest_main)
    target_precompile_headers(${name} REUSE_FROM nimbeo_pch_core)
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;XDG_RUNTIME_DIR=${CMAKE_BINARY_DIR}/xdg-runtime")
endfunction()
