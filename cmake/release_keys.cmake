# Turns a release keys file (server and public keys, see src/updater/release_keys.txt) into the C++
# file that defines built_in_release(). Run as a script:
#   cmake -DKEYS_FILE=... -DOUTPUT=... -P release_keys.cmake
# A line that is neither a comment, a server nor a key stops the build, as does a key without an
# https server: a mistyped key must not quietly become a build whose updater is off.
file(STRINGS "${KEYS_FILE}" lines)
set(server "")
set(keys "")
foreach(line IN LISTS lines)
  string(REGEX REPLACE "#.*" "" line "${line}")
  string(STRIP "${line}" line)
  if(line STREQUAL "")
    continue()
  elseif(line MATCHES "^server[ \t]+(https://[^ \t\"\\\\]+)$")
    if(NOT server STREQUAL "")
      message(FATAL_ERROR "${KEYS_FILE}: more than one server line")
    endif()
    set(server "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^key[ \t]+(04[0-9A-Fa-f]+)$")
    string(LENGTH "${CMAKE_MATCH_1}" length)
    if(NOT length EQUAL 130)
      message(FATAL_ERROR "${KEYS_FILE}: a key must be 130 hexadecimal digits (04, X, Y), this one has ${length}")
    endif()
    list(APPEND keys "${CMAKE_MATCH_1}")
  else()
    message(FATAL_ERROR "${KEYS_FILE}: not a server or key line: ${line}")
  endif()
endforeach()
if(keys AND server STREQUAL "")
  message(FATAL_ERROR "${KEYS_FILE}: keys without a server line (server https://...)")
endif()

set(key_lines "")
foreach(key IN LISTS keys)
  string(TOLOWER "${key}" key)
  string(APPEND key_lines "\n        \"${key}\",")
endforeach()
file(WRITE "${OUTPUT}.tmp" "// Generated from ${KEYS_FILE} by cmake/release_keys.cmake: do not edit.
#include \"updater/release_source.h\"

ReleaseSource built_in_release() {
    return ReleaseSource{\"${server}\", {${key_lines}\n    }};
}
")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
