# --help and --version, each as the whole argument text, print on standard
# output and exit 0; with anything beside them they are the game's command
# line like any other text (here: no display, so the game says so and fails).
#   cmake -DGAME=... -DVERSION=... -P command_line.cmake
function(run_game)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=SDL_VIDEODRIVER
            SDL_AUDIODRIVER=dummy "${GAME}" ${ARGN}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 20)
  set(status "${status}" PARENT_SCOPE)
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

run_game(--help)
if(NOT status EQUAL 0 OR NOT err STREQUAL "")
  message(SEND_ERROR "--help: status ${status}, standard error '${err}'")
endif()
foreach(text "Usage: vaskar-umbrel [WORD]" "--version" "Escape" "F11, Alt+Enter" "VASKAR_SCALE=N" "VASKAR_RENDERER=software" "share/vaskar-umbrel")
  string(FIND "${out}" "${text}" at)
  if(at EQUAL -1)
    message(SEND_ERROR "--help does not say '${text}':\n${out}")
  endif()
endforeach()

run_game(--version)
if(NOT status EQUAL 0 OR NOT out STREQUAL "vaskar-umbrel ${VERSION}\n")
  message(SEND_ERROR "--version: status ${status}, output '${out}'")
endif()

foreach(args "--help;extra" "--version;--help" " --version" "--HELP" "-h")
  run_game(${args})
  if(status EQUAL 0 OR NOT err MATCHES "cannot open the display")
    message(SEND_ERROR "'${args}' should be the game's command line: status ${status}, '${out}' '${err}'")
  endif()
endforeach()
