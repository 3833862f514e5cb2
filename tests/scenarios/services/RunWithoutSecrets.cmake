# A scenario run with the data folder's own services settings (where a real attribution key
# lives), whose whole output must hold no secret: not the key, no social or push token, no
# receipt. Passed: BIN, SCRIPT, DATA, SERVICES, SETTINGS, KEY.
file(REMOVE_RECURSE ${DATA})
file(MAKE_DIRECTORY ${DATA})
configure_file(${SETTINGS} ${DATA}/services.json COPYONLY)
execute_process(
  COMMAND ${BIN} --headless --data-dir ${DATA} --scene splash --script ${SCRIPT} --seed 1 --max-seconds 600 --services ${SERVICES}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(all "${out}${err}")
if(EXISTS ${DATA}/log.txt)
  file(READ ${DATA}/log.txt logged)
  string(APPEND all "${logged}")
endif()
if(NOT rc EQUAL 0 OR NOT out MATCHES "\"script_steps_left\":0[,}]")
  message("${err}")
  message(FATAL_ERROR "scenario exited with ${rc} or did not reach its end")
endif()
foreach(secret "${KEY}" "local-social-token-" "local-push-token-" "\"transactionId\"" "purchaseTime")
  string(FIND "${all}" "${secret}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the output holds a secret: ${secret}")
  endif()
endforeach()
