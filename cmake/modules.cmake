# kestra_module(NAME DIR...): a static library of every source in the given folders, less the
# program entry (main.cpp at a folder's top).
# New files in a folder join its library without touching any CMake file.
function(kestra_module name)
  set(srcs)
  foreach(dir ${ARGN})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.c)
    list(REMOVE_ITEM found ${CMAKE_SOURCE_DIR}/${dir}/main.cpp)
    list(APPEND srcs ${found})
  endforeach()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${KESTRA_WARNINGS})
endfunction()

# kestra_floor(NAME DIR BELOW): one floor of the game, a static library of every source in DIR that
# links BELOW (the floor under it, which brings the rest). A floor without sources yet is an interface
# library. Each floor also gets a link check: a program made of the whole floor and the floors below
# it, so that a call from this floor into one above is an undefined reference at build time.
function(kestra_floor name dir below)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.c)
  if(NOT found)
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${below})
    return()
  endif()
  kestra_module(${name} ${dir})
  target_link_libraries(${name} PUBLIC ${below})
  add_executable(${name}_link_check ${CMAKE_SOURCE_DIR}/cmake/floor_link_check.cpp)
  target_link_libraries(${name}_link_check PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${name}>" ${below})
endfunction()

# kestra_test(NAME DIR LIBS...): one GoogleTest binary of every test source in a folder.
function(kestra_test name dir)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT found)
    return()
  endif()
  # The entry is the tests' own (tests/support/test_main.cpp): each test process in a folder of its own.
  add_executable(${name} ${found} ${CMAKE_SOURCE_DIR}/tests/support/test_main.cpp)
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock)
  target_compile_options(${name} PRIVATE ${KESTRA_WARNINGS})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()
