# Helpers shared by the folder CMakeLists.
#
# Every game folder is one static library named zl_<folder> (slashes become
# underscores). The libraries call each other freely, so executables link the
# whole set as one group through zoltair_link_game().

set_property(GLOBAL PROPERTY ZOLTAIR_LIBS "")

function(zoltair_folder_library)
  file(RELATIVE_PATH rel "${PROJECT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
  string(REPLACE "/" "_" name "zl_${rel}")
  file(GLOB srcs CONFIGURE_DEPENDS
       "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.c")
  if(NOT srcs)
    return()
  endif()
  add_library(${name} STATIC ${srcs})
  target_link_libraries(${name} PUBLIC zoltair_common)
  set_property(GLOBAL APPEND PROPERTY ZOLTAIR_LIBS ${name})
  set(ZOLTAIR_LAST_LIB ${name} PARENT_SCOPE)
endfunction()

# Links every game library into target as one link group (they reference
# each other in cycles); EXCEPT names libraries to leave out.
function(zoltair_link_game target)
  cmake_parse_arguments(L "NO_SIMHOST" "" "EXCEPT" ${ARGN})
  get_property(libs GLOBAL PROPERTY ZOLTAIR_LIBS)
  if(L_EXCEPT)
    list(REMOVE_ITEM libs ${L_EXCEPT})
  endif()
  set(files "")
  foreach(l IN LISTS libs)
    list(APPEND files "$<TARGET_FILE:${l}>")
    add_dependencies(${target} ${l})
  endforeach()
  target_link_libraries(${target} PRIVATE zoltair_common
    "-Wl,--start-group" ${files} "-Wl,--end-group")
  if(NOT L_NO_SIMHOST)
    # Whole archive and exported: a lin.xpl loaded with dlopen finds the
    # simulator API in the executable, and host parts that only register
    # themselves (script verbs, hooks) are always linked.
    target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,simhost>")
    set_target_properties(${target} PROPERTIES ENABLE_EXPORTS ON)
  endif()
  target_link_libraries(${target} PRIVATE zoltair_deps)
endfunction()

# One GoogleTest executable for a test folder: test_<folder>. It links the
# game libraries and the stand-in simulator, which provides the simulator API.
# CTest runs it whole, as one test (tests/CMakeLists.txt): the binary's
# start is paid once, not once per test.
function(zoltair_test_folder)
  file(RELATIVE_PATH rel "${PROJECT_SOURCE_DIR}/tests" "${CMAKE_CURRENT_SOURCE_DIR}")
  string(REPLACE "/" "_" name "test_${rel}")
  file(GLOB srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
  zoltair_link_game(${name})
  target_link_libraries(${name} PRIVATE zl_testsupport GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    ZOLTAIR_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    ZOLTAIR_BINARY_DIR="${PROJECT_BINARY_DIR}")
endfunction()
