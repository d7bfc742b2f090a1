# The native test build: the portable code against the simulated PC (with AddressSanitizer and
# UBSan unless ZB_SANITIZE is off, see CMakeLists.txt), and the headless UI harness (Dear ImGui's
# item hooks on, no renderer).

target_compile_definitions(imgui_core PUBLIC IMGUI_ENABLE_TEST_ENGINE)

file(GLOB ZB_SIM_SOURCES CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/sim/*.cpp")
# Linked as objects: the portable library calls into it.
add_library(zb_sim OBJECT ${ZB_SIM_SOURCES} tests/tools/powercfg/powercfg_model.cpp
            tests/tools/powershell/powershell_model.cpp)
target_include_directories(zb_sim PUBLIC tests tests/tools)
# The simulated SHA-256 hashes 64 MiB downloads in the updater tests: optimised even in Debug.
if(NOT MSVC)
  set_source_files_properties(tests/sim/sha256_sim.cpp PROPERTIES COMPILE_OPTIONS "-O2")
endif()
# The simulated ECDSA check is OpenSSL's, and so is the signing in the tests.
find_package(OpenSSL REQUIRED COMPONENTS Crypto)
target_link_libraries(zb_sim PUBLIC zb_domain OpenSSL::Crypto)

file(GLOB ZB_HARNESS_SOURCES CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/harness/*.cpp")
list(FILTER ZB_HARNESS_SOURCES EXCLUDE REGEX "layout_probe\\.cpp$")
add_library(zb_harness STATIC ${ZB_HARNESS_SOURCES})
target_include_directories(zb_harness PUBLIC tests)
target_link_libraries(zb_harness PUBLIC zb_views zb_sim)
# Debian's CJK font stands in for the one the window borrows from Windows' Fonts folder.
set(ZB_CJK_TEST_FONT "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc" CACHE FILEPATH "A CJK font for the headless UI (fonts-wqy-microhei)")
target_compile_definitions(zb_harness PRIVATE ZB_FONT_DIR="${ZB_FONT_DIR}" ZB_CJK_TEST_FONT="${ZB_CJK_TEST_FONT}")

if(ZB_BUILD_TESTS)
  enable_testing()
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${ZB_GTEST_DIR} "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)
  include(GoogleTest)
  # One folder per area below tests/unit, as in src.
  file(GLOB_RECURSE ZB_UNIT_TEST_SOURCES CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/unit/*.cpp")
  # The PC picture of the crash trials also tells the unit tests what a run changed, and their random
  # start PCs are the seeded PCs of the previews' table.
  add_executable(unit_tests ${ZB_UNIT_TEST_SOURCES} tests/crash/pc_picture.cpp tests/crash/start_pc.cpp)
  target_link_libraries(unit_tests PRIVATE zb_views zb_cli zb_sim zb_harness GTest::gtest GTest::gtest_main)
  target_compile_definitions(unit_tests PRIVATE ZB_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(unit_tests PROPERTIES LABELS native)
  # The layer rules CMake cannot hold (which headers a layer may include, no include circles).
  add_test(NAME layers COMMAND python3 ${PROJECT_SOURCE_DIR}/scripts/check_layers.py ${PROJECT_SOURCE_DIR}/src)
  set_tests_properties(layers PROPERTIES LABELS native)
  add_test(NAME release_keys_file
           COMMAND bash ${PROJECT_SOURCE_DIR}/tests/release/release_keys_file_test.sh ${PROJECT_SOURCE_DIR}
                   ${CMAKE_BINARY_DIR})
  set_tests_properties(release_keys_file PROPERTIES LABELS native)
  add_test(NAME package_manifests COMMAND python3 ${PROJECT_SOURCE_DIR}/tests/release/package_manifests_test.py)
  set_tests_properties(package_manifests PROPERTIES LABELS native)
  add_test(NAME authenticode_token COMMAND python3 ${PROJECT_SOURCE_DIR}/tests/release/authenticode_token_test.py)
  set_tests_properties(authenticode_token PROPERTIES LABELS native)
endif()

# Benchmarks of the portable code against the simulated PC (they print figures).
add_executable(scan_bench bench/scan_bench.cpp)
target_link_libraries(scan_bench PRIVATE zb_views zb_sim zb_harness)
add_executable(frame_bench bench/frame_bench.cpp)
target_link_libraries(frame_bench PRIVATE zb_views zb_sim zb_harness)
add_executable(live_readings_bench bench/live_readings_bench.cpp)
target_link_libraries(live_readings_bench PRIVATE zb_domain zb_sim)
add_executable(overview_bench bench/overview_bench.cpp)
target_link_libraries(overview_bench PRIVATE zb_views zb_sim zb_harness)
add_executable(command_line_bench bench/command_line_bench.cpp)
target_link_libraries(command_line_bench PRIVATE zb_views zb_cli zb_sim zb_harness)
add_executable(walk_bench bench/walk_bench.cpp)
target_link_libraries(walk_bench PRIVATE zb_domain zb_sim)

# The feeds that hand outside data to its readers, shared by the fuzz targets and the benchmark
# that times each reader on growing inputs.
file(GLOB ZB_FEED_SOURCES CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/fuzz/*.cpp")
list(FILTER ZB_FEED_SOURCES EXCLUDE REGEX "fuzz_main\\.cpp$")
add_library(zb_reader_feeds OBJECT ${ZB_FEED_SOURCES})
target_link_libraries(zb_reader_feeds PUBLIC zb_views zb_sim)
add_executable(reader_scaling_bench bench/reader_scaling_bench.cpp)
target_link_libraries(reader_scaling_bench PRIVATE zb_reader_feeds zb_views zb_sim)
target_compile_definitions(reader_scaling_bench PRIVATE ZB_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
option(ZB_BUILD_FUZZ "Build the libFuzzer targets (clang only)" OFF)
if(ZB_BUILD_FUZZ)
  include(cmake/fuzz.cmake)
endif()

# Crash trials: sessions killed at chosen changes, then "Revert everything" on what is left. A short
# run is a test; a long run (crash_trials --trials 1000) is a benchmark of the same program.
file(GLOB ZB_CRASH_SOURCES CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/crash/*.cpp")
add_executable(crash_trials ${ZB_CRASH_SOURCES})
target_include_directories(crash_trials PRIVATE tests)
target_link_libraries(crash_trials PRIVATE zb_app zb_sim)
if(ZB_BUILD_TESTS)
  add_test(NAME crash_trials COMMAND crash_trials --trials 50)
  set_tests_properties(crash_trials PROPERTIES LABELS native)
endif()

# Where the views put a widget, for the end-to-end tests that click in the real window.
add_executable(layout_probe tests/harness/layout_probe.cpp)
target_link_libraries(layout_probe PRIVATE zb_views zb_sim zb_harness)

# Every native program is built with the publisher's release keys; the tests give the updater
# keys of their own.
foreach(program scan_bench frame_bench live_readings_bench overview_bench walk_bench layout_probe reader_scaling_bench
                command_line_bench
                crash_trials)
  target_link_libraries(${program} PRIVATE zb_release_keys)
endforeach()
if(ZB_BUILD_TESTS)
  target_link_libraries(unit_tests PRIVATE zb_release_keys)
endif()
