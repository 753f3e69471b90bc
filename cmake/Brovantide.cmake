# Helpers shared by every folder's CMakeLists.txt.

# brov_library(NAME SOURCES ... [QT] [LIBS ...])
# A library target for one folder. Core targets (without QT) never link Qt.
function(brov_library name)
  cmake_parse_arguments(ARG "QT" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  if(ARG_QT)
    target_link_libraries(${name} PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets)
  else()
    set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTORCC OFF AUTOUIC OFF)
  endif()
  if(ARG_LIBS)
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  endif()
endfunction()

# brov_test(NAME [QT] SOURCES ... [LIBS ...])
# A GoogleTest executable whose cases ctest lists one by one. With QT its main
# creates a QApplication first; widget tests run on Qt's offscreen platform, so
# no display is needed.
function(brov_test name)
  cmake_parse_arguments(ARG "QT" "" "SOURCES;LIBS" ${ARGN})
  if(ARG_QT)
    add_executable(${name} ${ARG_SOURCES} ${CMAKE_SOURCE_DIR}/tests/QtTestMain.cpp)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} Qt6::Widgets GTest::gtest GTest::gmock)
  else()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  endif()
  # Qt and fontconfig keep caches for the process's life, which LeakSanitizer
  # reports; tests that link Qt leave leak reports off, the core tests keep them.
  # (ctest passes only the first ENVIRONMENT entry of gtest_discover_tests, so
  # the options are built into the programs.)
  string(REGEX MATCH "Qt6::|brov_(report|picture|widgets|app|page|editor|translation)" links_qt "${ARG_LIBS}")
  if(BROV_SANITIZE AND (ARG_QT OR links_qt))
    target_sources(${name} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/sanitizer_defaults.cpp)
  endif()
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    BROV_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    BROV_PROGRAM_DIR="${BROV_PROGRAM_DIR}"
    BROV_TOOLS_DIR="${BROV_TOOLS_DIR}")
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# brov_fuzz(NAME SOURCES ... [LIBS ...] [CORPUS dir] [RUNS n])
# A libFuzzer target when BROV_FUZZ is on (clang); otherwise a plain program that
# replays the seed corpus through the same entry point, so every build checks it.
function(brov_fuzz name)
  cmake_parse_arguments(ARG "" "CORPUS;RUNS" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_RUNS)
    set(ARG_RUNS 20000)
  endif()
  if(BROV_FUZZ)
    add_executable(${name} ${ARG_SOURCES})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    set(fuzz_args -runs=${ARG_RUNS} -seed=1 -max_len=65536)
  else()
    add_executable(${name} ${ARG_SOURCES} ${CMAKE_SOURCE_DIR}/tests/fuzz/replay_main.cpp)
    set(fuzz_args)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${BROV_TOOLS_DIR}/fuzz)
  if(ARG_CORPUS)
    # libFuzzer writes new inputs into the first folder: give it a scratch copy.
    set(scratch ${CMAKE_BINARY_DIR}/fuzz-corpus/${name})
    add_test(NAME fuzz.${name}
      COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
              ${CMAKE_SOURCE_DIR}/tests/fuzz/run_fuzz.sh $<TARGET_FILE:${name}> ${scratch} ${ARG_CORPUS} ${fuzz_args})
  endif()
endfunction()
