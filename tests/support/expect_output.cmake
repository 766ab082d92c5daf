# Runs the game on a script and checks that its error output contains EXPECT.
# MODE is --headless unless given; with EXPECT_RC the exit status must be that one.
if(NOT MODE)
  set(MODE --headless)
endif()
execute_process(COMMAND ${BIN} ${MODE} --data-dir ${DATA} --script ${SCRIPT}
  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_VARIABLE out)
if(rc EQUAL 0)
  message(FATAL_ERROR "the script should have failed:\n${out}${err}")
endif()
if(DEFINED EXPECT_RC AND NOT rc EQUAL EXPECT_RC)
  message(FATAL_ERROR "expected the exit status ${EXPECT_RC}, got ${rc}:\n${out}${err}")
endif()
string(FIND "${err}" "${EXPECT}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "expected \"${EXPECT}\" in:\n${err}")
endif()
