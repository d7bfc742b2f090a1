# The Windows program, its resources, the Windows-side tests (run under Wine) and the baseline
# program of the start-up benchmark.
enable_language(RC)

# nlohmann-json is header-only: the cross compiler gets a folder holding only a link to it, never
# the whole of /usr/include.
set(ZB_JSON_DIR "/usr/include/nlohmann" CACHE PATH "nlohmann-json headers")
file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/json-include")
file(CREATE_LINK "${ZB_JSON_DIR}" "${CMAKE_BINARY_DIR}/json-include/nlohmann" SYMBOLIC)
target_include_directories(zb_domain SYSTEM PUBLIC "${CMAKE_BINARY_DIR}/json-include")

target_compile_definitions(zb_domain PUBLIC UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0A00)

# The Windows seams. Linked as objects: the portable libraries call into them.
add_library(zb_win32 OBJECT ${ZB_WIN32_SOURCES})
target_link_libraries(zb_win32 PUBLIC zb_domain shell32 user32 gdi32 advapi32 ntdll)
target_include_directories(zb_win32 PUBLIC resources)

if(NOT MSVC)
  # One self-contained file: no MinGW runtime DLLs beside the program.
  set(ZB_STATIC_LINK -static -static-libgcc -static-libstdc++ -municode $<$<CONFIG:Release>:-s>)
endif()

include(cmake/logo.cmake)
# Both programs' version information and manifests: the version from src/app_info.h, the licence
# from LICENSE.
set(ZB_FILE_VERSION "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0")
set(ZB_LEGAL_COPYRIGHT "Copyright (c) 2027 Zintra Boost contributors. MIT License.")
foreach(generated version_info.rc app.rc console.rc ZintraBoost.exe.manifest ZintraBoost.com.manifest)
  configure_file(resources/${generated}.in "${CMAKE_BINARY_DIR}/generated/${generated}" @ONLY)
endforeach()
# The message table of the Application log's events (entry/event_log.h): windmc, MinGW-w64's message
# compiler (Visual Studio's mc takes the same options), turns resources/event_messages.mc into a
# resource script and the binary table it names, which app.rc embeds in ZintraBoost.exe.
find_program(ZB_MESSAGE_COMPILER NAMES x86_64-w64-mingw32-windmc windmc mc REQUIRED)
set(ZB_EVENT_MESSAGES "${CMAKE_BINARY_DIR}/generated/event_messages.rc"
    "${CMAKE_BINARY_DIR}/generated/event_messages_MSG00409.bin")
add_custom_command(OUTPUT ${ZB_EVENT_MESSAGES}
  COMMAND ${ZB_MESSAGE_COMPILER} -b -r "${CMAKE_BINARY_DIR}/generated" -h "${CMAKE_BINARY_DIR}/generated"
          "${PROJECT_SOURCE_DIR}/resources/event_messages.mc"
  DEPENDS "${PROJECT_SOURCE_DIR}/resources/event_messages.mc"
  COMMENT "The event log's message table")
set(ZB_RESOURCE_FILE "${CMAKE_BINARY_DIR}/generated/app.rc")
set(ZB_CONSOLE_RESOURCE_FILE "${CMAKE_BINARY_DIR}/generated/console.rc")
set_source_files_properties(${ZB_RESOURCE_FILE} PROPERTIES
  OBJECT_DEPENDS "${ZB_LOGO_ICO};${ZB_LOGO_RGBA};${CMAKE_BINARY_DIR}/generated/version_info.rc;${CMAKE_BINARY_DIR}/generated/ZintraBoost.exe.manifest;${ZB_EVENT_MESSAGES}")
set_source_files_properties(${ZB_CONSOLE_RESOURCE_FILE} PROPERTIES
  OBJECT_DEPENDS "${ZB_LOGO_ICO};${CMAKE_BINARY_DIR}/generated/version_info.rc;${CMAKE_BINARY_DIR}/generated/ZintraBoost.com.manifest")

# The program, with the release keys given: ZintraBoost.exe takes the publisher's; the tests build
# the same program with keys of their own beside it (below).
function(zb_program target keys output_name)
  add_executable(${target} WIN32 ${ZB_HOST_SOURCES} ${ZB_RESOURCE_FILE})
  target_link_libraries(${target} PRIVATE zb_views zb_cli zb_win32 imgui_backends ${keys})
  target_link_options(${target} PRIVATE ${ZB_STATIC_LINK})
  set_target_properties(${target} PROPERTIES OUTPUT_NAME ${output_name})
  if(MSVC)
    # The manifest comes from the resource file.
    target_link_options(${target} PRIVATE /MANIFEST:NO)
  endif()
endfunction()
zb_program(ZintraBoost zb_release_keys ZintraBoost)

# ZintraBoost.com, the console twin that consoles wait for (see console_main_win32.cpp). It holds
# only what it needs: no window, no app core. win32_tests links its logic (console_twin.h) too.
add_executable(ZintraBoostConsole src/console_main_win32.cpp ${ZB_CONSOLE_TWIN_SOURCES} src/cli/arguments.cpp
               src/entry/console_line_win32.cpp src/platform/wide_text_win32.cpp
               src/platform/process_info_win32.cpp ${ZB_CONSOLE_RESOURCE_FILE})
target_link_libraries(ZintraBoostConsole PRIVATE zb_domain shell32 advapi32)
target_include_directories(ZintraBoostConsole PRIVATE resources)
target_link_options(ZintraBoostConsole PRIVATE ${ZB_STATIC_LINK})
if(MSVC)
  target_link_options(ZintraBoostConsole PRIVATE /MANIFEST:NO)
endif()
set_target_properties(ZintraBoostConsole PROPERTIES OUTPUT_NAME ZintraBoost SUFFIX ".com")

if(ZB_BUILD_TESTS)
  enable_testing()
  set(CMAKE_CROSSCOMPILING_EMULATOR "${PROJECT_SOURCE_DIR}/tests/wine/wine-run.sh")
  set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${ZB_GTEST_DIR} "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)
  include(GoogleTest)
  # A throwaway release key pair made by the test build (never the publisher's): the programs the
  # tests run are built with its public half, the tests sign their releases with its private half.
  # ZintraBoost-testkey.exe is the program every Wine test runs; ZintraBoost-keyless.exe is the
  # program as built from a keys file without keys.
  set(ZB_TEST_RELEASE_DIR "${CMAKE_BINARY_DIR}/test-release")
  set(ZB_TEST_RELEASE_KEY "${ZB_TEST_RELEASE_DIR}/release_key.pem")
  add_custom_command(OUTPUT "${ZB_TEST_RELEASE_DIR}/release_keys.txt" "${ZB_TEST_RELEASE_KEY}"
    COMMAND ${CMAKE_COMMAND} -E rm -rf "${ZB_TEST_RELEASE_DIR}"
    COMMAND python3 "${PROJECT_SOURCE_DIR}/scripts/make_release.py" new-key "${ZB_TEST_RELEASE_KEY}"
            --keys-file "${ZB_TEST_RELEASE_DIR}/release_keys.txt" --server https://updates.invalid
    DEPENDS "${PROJECT_SOURCE_DIR}/scripts/make_release.py"
    COMMENT "A throwaway release key pair for the tests")
  zb_release_keys(zb_test_release_keys "${ZB_TEST_RELEASE_DIR}/release_keys.txt")
  zb_program(ZintraBoostTestKey zb_test_release_keys ZintraBoost-testkey)
  file(CONFIGURE OUTPUT "${CMAKE_BINARY_DIR}/generated/no_release_keys.txt" CONTENT "# A build without release keys.\n")
  zb_release_keys(zb_no_release_keys "${CMAKE_BINARY_DIR}/generated/no_release_keys.txt")
  zb_program(ZintraBoostKeyless zb_no_release_keys ZintraBoost-keyless)

  file(GLOB ZB_WIN32_TEST_SOURCES CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/win32/*.cpp")
  add_executable(win32_tests ${ZB_WIN32_TEST_SOURCES} ${ZB_CONSOLE_TWIN_SOURCES} src/host/main_window_place_win32.cpp
                 tests/e2e/trust_root_win32.cpp ${ZB_RESOURCE_FILE})
  target_link_libraries(win32_tests PRIVATE zb_win32 zb_views zb_cli zb_test_release_keys zb_tool_models version crypt32
                        GTest::gtest GTest::gtest_main)
  # The two shipped files, whose version information and manifests the tests read back.
  add_dependencies(win32_tests ZintraBoost ZintraBoostConsole)
  # The HTTPS client's tests start loopback servers (tests/win32/https_servers.sh) with files in
  # ZB_HTTPS_TEST_FOLDER; both are Linux paths, which Wine starts and reads as Z:.
  target_compile_definitions(win32_tests PRIVATE ZB_WINDOW_PROGRAM="Z:$<TARGET_FILE:ZintraBoost>"
                             ZB_CONSOLE_PROGRAM="Z:$<TARGET_FILE:ZintraBoostConsole>"
                             ZB_HTTPS_SERVERS_SCRIPT="${PROJECT_SOURCE_DIR}/tests/win32/https_servers.sh"
                             ZB_HTTPS_TEST_FOLDER="${CMAKE_BINARY_DIR}/https-tests")
  target_include_directories(win32_tests PRIVATE tests)
  target_link_options(win32_tests PRIVATE -static -static-libgcc -static-libstdc++)
  # Stand-ins for Windows' console tools (Wine has none that answer), installed into the test
  # prefix's system folder before the tests run; and a program that echoes its arguments.
  add_library(zb_tool_models STATIC tests/tools/powercfg/powercfg_model.cpp tests/tools/powershell/powershell_model.cpp)
  target_include_directories(zb_tool_models PUBLIC tests/tools)
  target_link_libraries(zb_tool_models PUBLIC zb_domain)
  add_executable(powercfg_standin tests/tools/powercfg/powercfg_main_win32.cpp)
  add_executable(powershell_standin tests/tools/powershell/powershell_main_win32.cpp)
  add_executable(dism_standin tests/tools/dism/dism_main_win32.cpp)
  add_executable(argv_echo tests/tools/argv_echo/argv_echo_win32.cpp)
  foreach(tool powercfg_standin powershell_standin dism_standin argv_echo)
    target_link_libraries(${tool} PRIVATE zb_tool_models zb_win32 zb_domain)
    target_include_directories(${tool} PRIVATE tests/tools)
    target_link_options(${tool} PRIVATE -static -municode)
  endforeach()
  # What the window loads at start: Windows' own DLLs, and none that only one feature needs.
  add_test(NAME start_imports
           COMMAND bash ${PROJECT_SOURCE_DIR}/tests/release/start_imports_test.sh ${CMAKE_OBJDUMP}
                   $<TARGET_FILE:ZintraBoost> kernel32.dll user32.dll gdi32.dll shell32.dll advapi32.dll
                   ntdll.dll msvcrt.dll opengl32.dll dwmapi.dll)
  set_tests_properties(start_imports PROPERTIES LABELS win32)
  add_test(NAME install_standins
           COMMAND bash ${PROJECT_SOURCE_DIR}/tests/wine/install-standins.sh
                   $<TARGET_FILE:powercfg_standin> $<TARGET_FILE:powershell_standin> $<TARGET_FILE:dism_standin>)
  set_tests_properties(install_standins PROPERTIES FIXTURES_SETUP win32_setup LABELS win32)
  # A release signed by the release script, which the signature tests check with BCrypt.
  add_test(NAME sign_sample_release
           COMMAND python3 ${PROJECT_SOURCE_DIR}/scripts/make_release.py $<TARGET_FILE:argv_echo>
                   ${ZB_TEST_RELEASE_DIR}/sample --key ${ZB_TEST_RELEASE_KEY} --version 0.10.1)
  set_tests_properties(sign_sample_release PROPERTIES FIXTURES_SETUP win32_setup LABELS win32)
  # Both shipped programs Authenticode-signed with a throwaway certificate the test makes.
  add_test(NAME authenticode_release
           COMMAND bash ${PROJECT_SOURCE_DIR}/tests/release/authenticode_test.sh ${ZB_TEST_RELEASE_KEY}
                   $<TARGET_FILE:ZintraBoost> $<TARGET_FILE:ZintraBoostConsole> ${CMAKE_BINARY_DIR}/test-authenticode)
  set_tests_properties(authenticode_release PROPERTIES LABELS win32)
  # The two programs built twice from a copy of these sources, in other folders and at another
  # time, are the same bytes. It builds (two builds of the two programs): label rebuild.
  add_test(NAME reproducible_build
           COMMAND bash ${PROJECT_SOURCE_DIR}/tests/release/reproducible_build_test.sh ${PROJECT_SOURCE_DIR}
                   ${CMAKE_BINARY_DIR}/test-rebuild)
  set_tests_properties(reproducible_build PROPERTIES LABELS "win32;rebuild" TIMEOUT 1800)
  add_dependencies(win32_tests argv_echo powercfg_standin powershell_standin dism_standin)
  # They share the test prefix's registry and the stand-ins' seeded state, so a ctest -j never runs
  # two of them side by side.
  gtest_discover_tests(win32_tests DISCOVERY_TIMEOUT 120 PROPERTIES LABELS win32
                       FIXTURES_REQUIRED win32_setup RESOURCE_LOCK wine_test_prefix
                       ENVIRONMENT "ZB_SIGNED_SAMPLE=Z:${ZB_TEST_RELEASE_DIR}/sample")

  # End-to-end runs of the real program under Wine on a virtual display.
  add_executable(window_tool tests/e2e/window_tool_win32.cpp)
  target_link_options(window_tool PRIVATE -static -municode)
  target_compile_definitions(window_tool PRIVATE _WIN32_WINNT=0x0A00)
  foreach(e2e_case title min_size second_start after_update_waits leftover after_update_notice first_scan switch_tweaks
                   bulk_answers switch_answers startup_apps clean_run finals_tab overview power_values switched_back
                   style_colours no_display cli_apply_revert cli_check cli_no_game fits_screen
                   remembers_place keyboard_only trust_history tab_screens what_will_change)
    add_test(NAME e2e.${e2e_case}
             COMMAND bash ${PROJECT_SOURCE_DIR}/tests/e2e/e2e.sh ${e2e_case}
                     $<TARGET_FILE:ZintraBoostTestKey> $<TARGET_FILE:window_tool> ${CMAKE_BINARY_DIR}/artifacts)
    set_tests_properties(e2e.${e2e_case} PROPERTIES LABELS e2e RUN_SERIAL ON TIMEOUT 180)
  endforeach()
  set_tests_properties(e2e.fits_screen PROPERTIES TIMEOUT 480)  # four screens, each a fresh PC
  set_tests_properties(e2e.tab_screens PROPERTIES TIMEOUT 480)

  # The self-updater against a loopback HTTPS server whose test CA only the test prefix trusts.
  add_executable(trust_ca tests/e2e/trust_ca_win32.cpp tests/e2e/trust_root_win32.cpp)
  target_link_libraries(trust_ca PRIVATE crypt32)
  target_link_options(trust_ca PRIVATE -static -municode)
  foreach(update_case swap refusals off)
    add_test(NAME e2e.update_${update_case}
             COMMAND bash ${PROJECT_SOURCE_DIR}/tests/e2e/update_e2e.sh ${update_case}
                     $<TARGET_FILE:ZintraBoostTestKey> $<TARGET_FILE:trust_ca> ${CMAKE_BINARY_DIR}/artifacts
                     ${ZB_TEST_RELEASE_KEY} $<TARGET_FILE:ZintraBoostKeyless>)
    set_tests_properties(e2e.update_${update_case} PROPERTIES LABELS e2e RUN_SERIAL ON TIMEOUT 300)
  endforeach()
endif()

if(ZB_BUILD_BENCH)
  add_executable(walk_bench bench/walk_bench.cpp)
  target_link_libraries(walk_bench PRIVATE zb_win32 zb_domain zb_release_keys)
  target_link_options(walk_bench PRIVATE -static -static-libgcc -static-libstdc++)
  add_executable(ImGuiBaseline WIN32 bench/baseline/baseline_main_win32.cpp)
  target_link_libraries(ImGuiBaseline PRIVATE imgui_backends user32 gdi32)
  target_link_options(ImGuiBaseline PRIVATE ${ZB_STATIC_LINK})
endif()
