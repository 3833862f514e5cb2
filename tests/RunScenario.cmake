# Runs one headless scenario in a fresh data folder and checks its exit status; a scenario that
# should pass must also have run its script to the end.
file(REMOVE_RECURSE ${DATA})
file(MAKE_DIRECTORY ${DATA})
separate_arguments(extra UNIX_COMMAND "${EXTRA}")
# A run before the checked one, in the same data folder: what a player did on an earlier start.
if(BEFORE)
  set(before_extra ${extra})
  if(BEFORE_EXTRA)
    separate_arguments(before_extra UNIX_COMMAND "${BEFORE_EXTRA}")
  endif()
  execute_process(
    COMMAND ${BIN} --headless --data-dir ${DATA} --scene ${SCENE} --script ${BEFORE} --seed 1 --max-seconds 600 ${before_extra}
    RESULT_VARIABLE before_rc OUTPUT_VARIABLE before_out ERROR_VARIABLE before_err)
  if(NOT before_rc EQUAL 0)
    message("${before_err}")
    message(FATAL_ERROR "the earlier run exited with ${before_rc}")
  endif()
endif()
execute_process(
  COMMAND ${BIN} --headless --data-dir ${DATA} --scene ${SCENE} --script ${SCRIPT} --seed 1 --max-seconds 600 ${extra}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}")
message("${err}")
if(NOT rc EQUAL ${EXPECTED})
  message(FATAL_ERROR "scenario exited with ${rc}, expected ${EXPECTED}")
endif()
if(EXPECTED EQUAL 0 AND NOT out MATCHES "\"script_steps_left\":0[,}]")
  message(FATAL_ERROR "scenario exited with 0 but its script did not reach its end")
endif()
if(err MATCHES "when the time limit of")
  message(FATAL_ERROR "scenario stalled: the time limit ended it before its script did")
endif()
