# Dear ImGui from the unpacked source package (see scripts/setup.sh).
if(NOT EXISTS "${ZB_IMGUI_DIR}/imgui.h")
  message(FATAL_ERROR "Dear ImGui sources not found in ${ZB_IMGUI_DIR}: run scripts/setup.sh first")
endif()

add_library(imgui_core STATIC
  ${ZB_IMGUI_DIR}/imgui.cpp
  ${ZB_IMGUI_DIR}/imgui_draw.cpp
  ${ZB_IMGUI_DIR}/imgui_tables.cpp
  ${ZB_IMGUI_DIR}/imgui_widgets.cpp)
target_include_directories(imgui_core SYSTEM PUBLIC ${ZB_IMGUI_DIR})
if(NOT MSVC)
  target_compile_options(imgui_core PRIVATE -w)
endif()

if(WIN32)
  add_library(imgui_backends STATIC
    ${ZB_IMGUI_DIR}/backends/imgui_impl_win32.cpp
    ${ZB_IMGUI_DIR}/backends/imgui_impl_opengl3.cpp)
  target_include_directories(imgui_backends SYSTEM PUBLIC ${ZB_IMGUI_DIR}/backends)
  # No gamepad: the backend would otherwise load an XInput DLL by bare name.
  target_compile_definitions(imgui_backends PRIVATE IMGUI_IMPL_WIN32_DISABLE_GAMEPAD)
  target_link_libraries(imgui_backends PUBLIC imgui_core opengl32 dwmapi)
  if(NOT MSVC)
    target_compile_options(imgui_backends PRIVATE -w)
  endif()
endif()
