# The logo is drawn at build time from the recipe in resources/logo.cmake: the executable's icon
# set (six sizes) and the 256 x 256 RGBA window icon as raw bytes.
find_program(ZB_MAGICK NAMES magick convert REQUIRED)
set(ZB_LOGO_ICO "${CMAKE_BINARY_DIR}/generated/logo.ico")
set(ZB_LOGO_RGBA "${CMAKE_BINARY_DIR}/generated/logo.rgba")
add_custom_command(
  OUTPUT ${ZB_LOGO_ICO} ${ZB_LOGO_RGBA}
  COMMAND ${CMAKE_COMMAND} -DMAGICK=${ZB_MAGICK} -DOUT_DIR=${CMAKE_BINARY_DIR}/generated
          -P ${PROJECT_SOURCE_DIR}/resources/logo.cmake
  DEPENDS ${PROJECT_SOURCE_DIR}/resources/logo.cmake
  COMMENT "Drawing the logo")
add_custom_target(zb_logo DEPENDS ${ZB_LOGO_ICO} ${ZB_LOGO_RGBA})
