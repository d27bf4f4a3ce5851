# Runs tovek-render once and checks its exit status and what it prints (stdout and stderr
# together, stderr first). cmake -DTOOL=<exe> [-DEMULATOR=<wine>] -DARGS=<args separated by |> -DEXIT=<status>
#       -DEXPECT=<regular expression> -P cli_case.cmake
string(REPLACE "|" ";" args "${ARGS}")
execute_process(COMMAND ${EMULATOR} ${TOOL} ${args}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(printed "${err}${out}")
if(NOT "${status}" STREQUAL "${EXIT}")
  message(FATAL_ERROR "exit status ${status}, expected ${EXIT}; it printed:\n${printed}")
endif()
if(NOT printed MATCHES "${EXPECT}")
  message(FATAL_ERROR "expected output matching \"${EXPECT}\"; it printed:\n${printed}")
endif()
