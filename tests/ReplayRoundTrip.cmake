# Records a bot run headless, replays it (headless, or with WINDOWED=1 through the windowed front
# end on SDL's dummy video driver, at real-time pace), and checks both end in the same state.
# ARGS are the run's start options; with VICTORY=1 the bot must also win the recorded run.
# OTHER, when given, is the same run recorded by another build: it must replay here to the state
# that build reached (one missing is noted and skipped, as that build may not have run its tests).
file(REMOVE_RECURSE ${DATA})
file(MAKE_DIRECTORY ${DATA})
set(args ${ARGS})
set(replay ${DATA}/run.replay)
execute_process(COMMAND ${BIN} --headless --data-dir ${DATA}/record --autoplay ${args} --record ${replay}
  RESULT_VARIABLE rc OUTPUT_VARIABLE recorded ERROR_VARIABLE err)
message("${recorded}${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the recorded run exited with ${rc}")
endif()
if(VICTORY AND NOT recorded MATCHES "\"result\":\"victory\"")
  message(FATAL_ERROR "the bot did not win the recorded run")
endif()
string(REGEX MATCH "\"state_hash\":\"[0-9a-f]+\"" recordedHash "${recorded}")

set(front --headless)
if(WINDOWED)
  set(front)
endif()
execute_process(COMMAND ${BIN} ${front} --data-dir ${DATA}/replay --replay ${replay}
  RESULT_VARIABLE rc OUTPUT_VARIABLE replayed ERROR_VARIABLE err)
message("${replayed}${err}")
string(REGEX MATCH "\"state_hash\":\"[0-9a-f]+\"" replayedHash "${replayed}")
if(NOT rc EQUAL 0 OR NOT recordedHash STREQUAL replayedHash OR recordedHash STREQUAL "")
  message(FATAL_ERROR "the replay exited with ${rc} at ${replayedHash}; the recording ended at ${recordedHash}")
endif()

# A recording edited by hand is refused before anything plays: exit 2 and a reason on stderr.
file(READ ${replay} text)
string(REGEX REPLACE "\nframes ([0-9]+)" "\nframes 1\\1" tampered "${text}")
if(tampered STREQUAL text)
  message(FATAL_ERROR "the recording has no frames line to tamper with")
endif()
file(WRITE ${DATA}/tampered.replay "${tampered}")
execute_process(COMMAND ${BIN} --headless --data-dir ${DATA}/tampered --replay ${DATA}/tampered.replay
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 2 OR NOT err MATCHES "changed or damaged")
  message(FATAL_ERROR "a tampered replay exited with ${rc}: ${err}")
endif()

if(OTHER)
  if(NOT EXISTS ${OTHER})
    message("no recording from the other build at ${OTHER}: skipped")
  else()
    execute_process(COMMAND ${BIN} --headless --data-dir ${DATA}/other --replay ${OTHER}
      RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    message("the other build's recording: ${out}${err}")
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "the other build's recording ${OTHER} replays here to another state (exit ${rc})")
    endif()
  endif()
endif()
