# The three ways the tree is built.
# - The test build (the default): release optimisation with its assertions kept (no NDEBUG,
#   QT_FORCE_ASSERTS), so every invariant the code states runs under every test.
# - The release build users get (PEVROLOG_ASSERTS=OFF): NDEBUG. The benchmarks measure it: the
#   test build builds them in a release build of its own under build/bench-release, with the
#   programs placed in build/bench/ as before.
# - The sanitizer build (PEVROLOG_SANITIZE=ON, scripts/sanitize.sh): AddressSanitizer and UBSan,
#   assertions on, no benchmarks.
option(PEVROLOG_ASSERTS "Keep assertions in the optimised build" ON)
option(PEVROLOG_SANITIZE "Build with AddressSanitizer and UBSan" OFF)
option(PEVROLOG_BENCHMARKS_ONLY "Build the library and the benchmarks alone (the benchmarks' release build)" OFF)
set(PEVROLOG_BENCH_OUTPUT "" CACHE PATH "Where the benchmark programs go (default: the bench build folder)")

if(PEVROLOG_ASSERTS OR PEVROLOG_SANITIZE)
  foreach(config RELEASE RELWITHDEBINFO MINSIZEREL)
    string(REGEX REPLACE "(^| )-DNDEBUG( |$)" " " CMAKE_CXX_FLAGS_${config} "${CMAKE_CXX_FLAGS_${config}}")
  endforeach()
  add_compile_definitions(QT_FORCE_ASSERTS)
endif()

if(PEVROLOG_SANITIZE)
  set(sanitizers -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_compile_options(${sanitizers})
  add_link_options(${sanitizers})
endif()

# The benchmarks: measured in the release build. A build with assertions builds them through a
# nested release build of the benchmarks alone; each program keeps an outer target of its name.
function(pevrolog_add_benchmarks)
  if(PEVROLOG_SANITIZE)
    return()
  endif()
  if(NOT PEVROLOG_ASSERTS)
    add_subdirectory(bench)
    return()
  endif()
  include(ExternalProject)
  set(launcher "")
  if(CMAKE_CXX_COMPILER_LAUNCHER)
    set(launcher -DCMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER})
  endif()
  ExternalProject_Add(bench_release
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${CMAKE_BINARY_DIR}/bench-release
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DPEVROLOG_ASSERTS=OFF -DPEVROLOG_BENCHMARKS_ONLY=ON
               -DPEVROLOG_BENCH_OUTPUT=${CMAKE_BINARY_DIR}/bench ${launcher}
    BUILD_ALWAYS ON
    INSTALL_COMMAND ""
    STEP_TARGETS configure)
  file(GLOB benches CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/bench/bench_*.cpp)
  foreach(source ${benches})
    get_filename_component(name ${source} NAME_WE)
    add_custom_target(${name}
      COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR}/bench-release --target ${name}
      DEPENDS bench_release-configure
      COMMENT "Building ${name} in the release build"
      USES_TERMINAL)
  endforeach()
endfunction()
