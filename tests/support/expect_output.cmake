# Runs the game on a script and checks that its error output contains EXPECT.
execute_process(COMMAND ${BIN} --headless --data-dir ${DATA} --script ${SCRIPT}
  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_VARIABLE out)
if(rc EQUAL 0)
  message(FATAL_ERROR "the script should have failed:\n${out}${err}")
endif()
string(FIND "${err}" "${EXPECT}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "expected \"${EXPECT}\" in:\n${err}")
endif()
