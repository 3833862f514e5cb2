# Every level the game ships is won by the bot in Normal (seed 1), so a change that breaks a
# level's way through fails here. One test per level: they run side by side.
foreach(n RANGE 1 15)
  if(EXISTS ${CMAKE_SOURCE_DIR}/Resources/Levels/level${n}.tmj)
    add_test(NAME level.won_by_bot.${n}
      COMMAND ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE:stormvale> -DDATA=${CMAKE_CURRENT_BINARY_DIR}/scenario-data/level${n}_bot
        -DLEVEL=${n} -DMODE=1 -DSEED=1 -P ${CMAKE_CURRENT_SOURCE_DIR}/BotWinsLevel.cmake)
    set_tests_properties(level.won_by_bot.${n} PROPERTIES
      ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;SDL_RENDER_DRIVER=software")
  endif()
endforeach()

# The designed levels are written from tools/levels/designs.py; the files must match it.
find_package(Python3 COMPONENTS Interpreter)
if(Python3_Interpreter_FOUND)
  add_test(NAME levels.designs_match
    COMMAND ${Python3_EXECUTABLE} -B ${CMAKE_SOURCE_DIR}/tools/levels/make_levels.py --check)
endif()

# The last hazards proven in play: a moving platform carries the player over the bestiary's
# wide pit, a turret's shots count while it is off screen, and a worm lair stops once the
# player has left its zone (the Try Room's lair, a few steps from the start).
scenario(moving_platform_carries_player Bestiary moving_platform_carries_player.json 0 "--autoplay")
scenario(turret_counts_shots_off_screen Bestiary turret_counts_shots_off_screen.json 0 "--autoplay")
scenario(lair_stops_outside_its_zone "Try Room" lair_stops_outside_its_zone.json 0)
