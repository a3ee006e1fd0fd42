# Runs the game with no display at all and expects a clear message and a
# non-zero exit, not a window nobody can see.
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=SDL_VIDEODRIVER
          SDL_AUDIODRIVER=dummy "${GAME}"
  RESULT_VARIABLE status ERROR_VARIABLE errors OUTPUT_QUIET TIMEOUT 20)
if(status EQUAL 0 OR NOT errors MATCHES "cannot open the display")
  message(FATAL_ERROR "expected a failure naming the display, got status ${status}: ${errors}")
endif()
