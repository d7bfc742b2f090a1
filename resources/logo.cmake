# Draws the Zintra Boost logo with ImageMagick: a green lightning bolt on a dark rounded tile.
# Run as: cmake -DMAGICK=<convert or magick> -DOUT_DIR=<folder> -P logo.cmake
file(MAKE_DIRECTORY "${OUT_DIR}")
set(png "${OUT_DIR}/logo.png")
execute_process(
  COMMAND "${MAGICK}" -size 256x256 xc:none
          -fill "#1b1b1b" -stroke "#00a046" -strokewidth 6 -draw "roundrectangle 6,6 249,249 44,44"
          -stroke none -fill "#00dc5a" -draw "polygon 150,28 62,142 118,142 96,228 194,104 136,104 166,28"
          -define png:exclude-chunks=date,time
          -depth 8 "PNG32:${png}"
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "could not draw the logo (${rc})")
endif()
execute_process(COMMAND "${MAGICK}" "${png}" -define icon:auto-resize=256,64,48,32,24,16 "${OUT_DIR}/logo.ico" RESULT_VARIABLE rc1)
execute_process(COMMAND "${MAGICK}" "${png}" -depth 8 "RGBA:${OUT_DIR}/logo.rgba" RESULT_VARIABLE rc2)
if(NOT rc1 EQUAL 0 OR NOT rc2 EQUAL 0)
  message(FATAL_ERROR "could not convert the logo")
endif()
file(SIZE "${OUT_DIR}/logo.rgba" size)
if(NOT size EQUAL 262144)
  message(FATAL_ERROR "logo.rgba has ${size} bytes, expected 256 x 256 x 4")
endif()
