# libFuzzer targets, one per reader of outside data (preset native-fuzz: clang, AddressSanitizer
# and UBSan). The names come from the feed table, which is also each target's corpus folder.
file(STRINGS "${PROJECT_SOURCE_DIR}/tests/fuzz/feeds.h" ZB_FEED_LINES REGEX "^    {\"[a-z_]+\", feed_")
add_custom_target(fuzz_targets)
foreach(line ${ZB_FEED_LINES})
  string(REGEX REPLACE "^    {\"([a-z_]+)\".*" "\\1" name "${line}")
  add_executable(fuzz_${name} tests/fuzz/fuzz_main.cpp)
  target_compile_definitions(fuzz_${name} PRIVATE ZB_FUZZ_FEED=feed_${name})
  target_link_libraries(fuzz_${name} PRIVATE zb_reader_feeds zb_views zb_sim zb_release_keys)
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  add_dependencies(fuzz_targets fuzz_${name})
endforeach()
