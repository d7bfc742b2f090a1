# libFuzzer targets, one per reader of outside data (preset native-fuzz: clang, AddressSanitizer
# and UBSan). The names come from the feed table, which is also each target's corpus folder.
file(STRINGS "${PROJECT_SOURCE_DIR}/tests/fuzz/feeds.h" ZB_FEED_LINES REGEX "^    {\"[a-z_]+\", feed_")
add_custom_target(fuzz_targets)
# The simulated PC is the stage the readers run on, not what is fuzzed: kept out of the coverage
# feedback, the corpus grows only with new paths through the program's own code, and each input
# runs faster (the simulated registry's look-ups were a quarter of registry_values' time).
target_compile_options(zb_sim PRIVATE
  "-fsanitize-coverage-ignorelist=${PROJECT_SOURCE_DIR}/tests/fuzz/coverage_ignore.txt")
foreach(line ${ZB_FEED_LINES})
  string(REGEX REPLACE "^    {\"([a-z_]+)\".*" "\\1" name "${line}")
  add_executable(fuzz_${name} tests/fuzz/fuzz_main.cpp)
  target_compile_definitions(fuzz_${name} PRIVATE ZB_FUZZ_FEED=feed_${name})
  target_link_libraries(fuzz_${name} PRIVATE zb_reader_feeds zb_views zb_sim zb_release_keys)
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  add_dependencies(fuzz_targets fuzz_${name})
endforeach()
