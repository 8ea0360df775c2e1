# Without a display the viewer ends at once with status 2 and one line saying
# that it needs a display and that xvfb-run gives one. Run with -P, given
# PROGRAM and SCENE.
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=SDL_VIDEODRIVER
                        ${PROGRAM} ${SCENE}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT rc STREQUAL "2")
  message(FATAL_ERROR "without a display: status ${rc}, not 2:\n${out}${err}")
endif()
if(NOT err MATCHES "^zelasm_viewer: a display is needed[^\n]*xvfb-run[^\n]*\n$")
  message(FATAL_ERROR "without a display, not the one line that says so:\n${err}")
endif()
if(NOT out STREQUAL "")
  message(FATAL_ERROR "without a display, standard output is not empty:\n${out}")
endif()
