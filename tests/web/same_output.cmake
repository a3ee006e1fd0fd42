# Runs the desktop headless player and the browser build's with the same
# arguments (ARGS, separated by |) and checks that both print the same and
# exit the same.
string(REPLACE "|" ";" arguments "${ARGS}")
execute_process(COMMAND "${NATIVE}" ${arguments} OUTPUT_VARIABLE expected RESULT_VARIABLE expected_status)
execute_process(COMMAND "${WEB}" ${arguments} OUTPUT_VARIABLE actual ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status STREQUAL expected_status)
  message(FATAL_ERROR "the browser build exited with ${status}, the desktop one with ${expected_status}\n${errors}")
endif()
if(NOT actual STREQUAL expected)
  message(FATAL_ERROR "the browser build printed otherwise than the desktop one\n--- desktop:\n${expected}\n--- browser:\n${actual}\n--- stderr:\n${errors}")
endif()
