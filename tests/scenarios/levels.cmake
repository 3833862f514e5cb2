# Every level the game ships is won by the bot in Normal (seed 1), so a change that breaks a
# level's way through fails here. One test per level: they run side by side.
foreach(n RANGE 1 15)
  if(EXISTS ${CMAKE_SOURCE_DIR}/Resources/Levels/level${n}.tmj)
    scenario(level${n}_won_by_bot "Level ${n}" level_won_by_bot.json 0 "--autoplay")
  endif()
endforeach()

# The designed levels are written from tools/levels/designs.py; the files must match it.
find_package(Python3 COMPONENTS Interpreter)
if(Python3_Interpreter_FOUND)
  add_test(NAME levels.designs_match
    COMMAND ${Python3_EXECUTABLE} -B ${CMAKE_SOURCE_DIR}/tools/levels/make_levels.py --check)
endif()
