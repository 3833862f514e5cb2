# Runs one headless scenario in a fresh data folder and checks its exit status.
file(REMOVE_RECURSE ${DATA})
file(MAKE_DIRECTORY ${DATA})
separate_arguments(extra UNIX_COMMAND "${EXTRA}")
execute_process(
  COMMAND ${BIN} --headless --data-dir ${DATA} --scene ${SCENE} --script ${SCRIPT} --seed 1 --max-seconds 600 ${extra}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}")
message("${err}")
if(NOT rc EQUAL ${EXPECTED})
  message(FATAL_ERROR "scenario exited with ${rc}, expected ${EXPECTED}")
endif()
