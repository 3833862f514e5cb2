# Plays one level with the bot, headless, from the loading screen as a player starts it, and
# fails unless the run ends in victory.
file(REMOVE_RECURSE ${DATA})
file(MAKE_DIRECTORY ${DATA})
execute_process(
  COMMAND ${BIN} --headless --data-dir ${DATA} --level ${LEVEL} --mode ${MODE} --seed ${SEED} --autoplay --max-seconds 600
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(REGEX MATCH "{\"level\"[^\n]*}" report "${out}")
message("${report}")
if(NOT rc EQUAL 0)
  message("${err}")
  message(FATAL_ERROR "the game exited with ${rc}")
endif()
if(NOT report MATCHES "\"result\":\"victory\"")
  message(FATAL_ERROR "level ${LEVEL} was not won by the bot")
endif()
