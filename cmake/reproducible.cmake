# The same commit built in another folder, at another time, gives the same ZintraBoost.exe and
# ZintraBoost.com, byte for byte (before signing), so that anyone can check that a release was built
# from its sources (README, "Releases"; tests/release/reproducible_build_test.sh builds twice).
# Included before any target is made, so that every target takes these options.

# No folder of this machine inside the programs: __FILE__ and debug paths are written relative to
# the source folder (and to the build folder, which may lie inside it: the later map wins there).
add_compile_options(
  "$<$<COMPILE_LANGUAGE:C,CXX>:-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=>"
  "$<$<COMPILE_LANGUAGE:C,CXX>:-ffile-prefix-map=${CMAKE_BINARY_DIR}/=build/>"
  # __DATE__, __TIME__ and __TIMESTAMP__ would put the day of the build into the program: refused.
  "$<$<COMPILE_LANGUAGE:C,CXX>:-Werror=date-time>")

# ld writes the time of linking into the PE header unless told not to; the header's check sum,
# computed over the file, then follows from the rest.
add_link_options(-Wl,--no-insert-timestamp)

# Static libraries without the objects' dates, owners and modes, whatever the binutils' default.
foreach(language C CXX)
  set(CMAKE_${language}_ARCHIVE_CREATE "<CMAKE_AR> qcD <TARGET> <LINK_FLAGS> <OBJECTS>")
  set(CMAKE_${language}_ARCHIVE_APPEND "<CMAKE_AR> qD <TARGET> <LINK_FLAGS> <OBJECTS>")
  set(CMAKE_${language}_ARCHIVE_FINISH "<CMAKE_RANLIB> -D <TARGET>")
endforeach()
