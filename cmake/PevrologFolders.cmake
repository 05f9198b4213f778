# Each folder of the library is one static library made of every source file in it,
# so adding a class means adding its two files and nothing else.
function(pevrolog_library target)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  set(compiled ${sources})
  list(FILTER compiled INCLUDE REGEX "\\.(cpp|qrc)$")
  if(compiled)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${ARG_DEPENDS})
  else()
    # A folder with no code yet still takes its place in the chain.
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_DEPENDS})
  endif()
endfunction()

# One test program per folder of tests, every .cpp in the folder, run through ctest.
function(pevrolog_tests target)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARG_DEPENDS} test_support)
  # Each test is labelled with its program, so `ctest -L test_dao` runs one program's tests.
  gtest_discover_tests(${target}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 120 LABELS ${target}
    DISCOVERY_TIMEOUT 60)
endfunction()

# Each .cpp in bench/ is one Google Benchmark program; built, never run by the tests.
function(pevrolog_benchmark source)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  get_filename_component(name ${source} NAME_WE)
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} benchmark::benchmark)
endfunction()

# Fails the configure step when a target reaches one of the forbidden targets through
# anything it links (private links of static libraries included), so a folder cannot grow
# a dependency the layout forbids without someone noticing.
function(pevrolog_must_not_reach target)
  set(pending ${target})
  set(seen "")
  while(pending)
    list(POP_FRONT pending current)
    if(current IN_LIST seen OR NOT TARGET ${current})
      continue()
    endif()
    list(APPEND seen ${current})
    if(current IN_LIST ARGN)
      message(FATAL_ERROR "${target} must not link ${current}")
    endif()
    get_target_property(links ${current} INTERFACE_LINK_LIBRARIES)
    if(links)
      string(REGEX REPLACE "\\$<LINK_ONLY:([^>]*)>" "\\1" links "${links}")
      list(APPEND pending ${links})
    endif()
  endwhile()
endfunction()

# Runs the tests of `target` that `filter` selects once more in each zone given (and with TZ
# unset), for code whose results must not depend on the local time zone.
function(pevrolog_tests_in_zones target filter)
  foreach(zone unset ${ARGN})
    if(zone STREQUAL "unset")
      set(change "TZ=unset:")
    else()
      set(change "TZ=set:${zone}")
    endif()
    add_test(NAME "${target}.${filter}.TZ-${zone}" COMMAND ${target} "--gtest_filter=${filter}")
    set_tests_properties("${target}.${filter}.TZ-${zone}" PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen" ENVIRONMENT_MODIFICATION "${change}" TIMEOUT 120 LABELS ${target})
  endforeach()
endfunction()
