# Checks that a committed walkthrough script is the one the world checker
# writes for its way today.
execute_process(COMMAND "${PLAYER}" --walkthrough "${WAY}" OUTPUT_VARIABLE written RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "vaskar-headless --walkthrough ${WAY} exited with ${status}")
endif()
file(READ "${EXPECTED}" committed)
if(NOT written STREQUAL committed)
  message(FATAL_ERROR "${EXPECTED} is not the checker's way any more; write it anew with\n"
                      "  vaskar-headless --walkthrough ${WAY} > ${EXPECTED}\nand its trace with the player.")
endif()
