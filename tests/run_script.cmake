# Plays one headless-player script and compares its trace with the expected
# one. Also checks the exit status: 0, or the status named by "#! status N".
#
# With -DUNREADABLE=REASON, SCRIPT is one that cannot be read (a directory,
# a missing file): the player must exit with status 4, print no trace, and
# name the script and REASON on standard error.
if(DEFINED UNREADABLE)
  execute_process(COMMAND "${PLAYER}" "${SCRIPT}"
    OUTPUT_VARIABLE actual ERROR_VARIABLE errors RESULT_VARIABLE status)
  if(NOT status EQUAL 4)
    message(FATAL_ERROR "exit status ${status}, expected 4\n--- stdout:\n${actual}\n--- stderr:\n${errors}")
  endif()
  if(NOT actual STREQUAL "")
    message(FATAL_ERROR "an unreadable script printed a trace:\n${actual}")
  endif()
  string(FIND "${errors}" "${SCRIPT}: ${UNREADABLE}" at)
  if(at LESS 0)
    message(FATAL_ERROR "standard error names neither the script nor '${UNREADABLE}': ${errors}")
  endif()
  return()
endif()

string(REGEX REPLACE "\\.script$" ".trace" expected_file "${SCRIPT}")
file(STRINGS "${SCRIPT}" first_line LIMIT_COUNT 1)
set(words "")
set(want_status 0)
if(first_line MATCHES "^#! status ([0-9]+)")
  set(want_status "${CMAKE_MATCH_1}")
elseif(first_line MATCHES "^#! (.*)$")
  separate_arguments(words UNIX_COMMAND "${CMAKE_MATCH_1}")
  list(PREPEND words "--")
endif()
execute_process(COMMAND "${PLAYER}" "${SCRIPT}" ${words}
  OUTPUT_VARIABLE actual ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL want_status)
  message(FATAL_ERROR "exit status ${status}, expected ${want_status}\n${errors}")
endif()
file(READ "${expected_file}" expected)
if(NOT actual STREQUAL expected)
  message(FATAL_ERROR "trace differs from ${expected_file}\n--- got:\n${actual}\n--- stderr:\n${errors}")
endif()
if(want_status GREATER 0 AND NOT errors MATCHES ":[0-9]+:")
  message(FATAL_ERROR "a malformed script must name its line: ${errors}")
endif()
