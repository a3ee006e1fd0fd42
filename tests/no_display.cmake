# Runs the game with no display it can use and expects a clear message and a
# non-zero exit, not a window nobody can see: with no display named at all,
# and with DISPLAY or WAYLAND_DISPLAY naming one where nothing answers (the
# message then names it and gives SDL's reason).
function(expect_no_display label pattern)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=SDL_VIDEODRIVER
            SDL_AUDIODRIVER=dummy ${ARGN} "${GAME}"
    RESULT_VARIABLE status ERROR_VARIABLE errors OUTPUT_QUIET TIMEOUT 20)
  if(status EQUAL 0 OR NOT errors MATCHES "vaskar-umbrel: cannot open the display: ${pattern}")
    message(SEND_ERROR "${label}: expected a failure matching '${pattern}', got status ${status}: ${errors}")
  endif()
endfunction()

expect_no_display("nothing set" "no display found")
# Display 4711 and the socket below are never in use on a test machine.
expect_no_display("DISPLAY unreachable" "DISPLAY=:4711 is set but that display cannot be reached: [^\n]+"
                  DISPLAY=:4711)
expect_no_display("WAYLAND_DISPLAY unreachable"
                  "WAYLAND_DISPLAY=vaskar-no-such-socket is set but that display cannot be reached: [^\n]+"
                  WAYLAND_DISPLAY=vaskar-no-such-socket)
# A control byte in the value is shown escaped, never sent to the terminal.
string(ASCII 27 escape)
expect_no_display("DISPLAY with a control byte" "DISPLAY=\\\\x1b\\[31m:4711 is set but that display cannot be reached"
                  "DISPLAY=${escape}[31m:4711")
