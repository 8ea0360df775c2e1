# A program answers --help with its usage (status 0, its options on standard
# output) and refuses an argument it does not know with a non-zero status,
# without crashing. Run with -P, given PROGRAM.
execute_process(COMMAND ${PROGRAM} --help RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc STREQUAL "0")
  message(FATAL_ERROR "${PROGRAM} --help ended with ${rc}:\n${out}${err}")
endif()
if(NOT out MATCHES "--")
  message(FATAL_ERROR "${PROGRAM} --help gave no usage on standard output:\n${out}${err}")
endif()
execute_process(COMMAND ${PROGRAM} --no-such-option RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
# A signal comes back as a text, not a number.
if(rc STREQUAL "0" OR NOT rc MATCHES "^[0-9]+$")
  message(FATAL_ERROR "${PROGRAM} --no-such-option ended with ${rc}, not a refusal:\n${out}${err}")
endif()
