# Runs the game with ARGS (a ;-list) and checks that it fails with EXPECT in its error output.
execute_process(COMMAND ${BIN} ${ARGS} RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_VARIABLE out TIMEOUT 60)
if(rc EQUAL 0)
  message(FATAL_ERROR "the game should have refused ${ARGS}:\n${out}${err}")
endif()
string(FIND "${err}" "${EXPECT}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "expected \"${EXPECT}\" in:\n${err}")
endif()
