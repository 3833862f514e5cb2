# Rewards: daily missions, achievements, the lucky wheel and the gifts, each over several starts
# of the game in one data folder (tests/RunScenarioRuns.cmake), the clock set with --now.
function(reward_scenario name)
  string(REPLACE ";" "^" runs "${ARGN}")
  add_test(NAME scenario.${name}
    COMMAND ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE:stormvale> -DDATA=${CMAKE_CURRENT_BINARY_DIR}/scenario-data/${name}
      -DSCRIPTS=${CMAKE_CURRENT_SOURCE_DIR}/scenarios "-DRUNS=${runs}" -P ${CMAKE_CURRENT_SOURCE_DIR}/RunScenarioRuns.cmake)
  set_tests_properties(scenario.${name} PROPERTIES
    ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;SDL_RENDER_DRIVER=software")
endfunction()

set(reward_day "--now 2027-01-05T10:00:00")
set(reward_win "-|rewards_win_level.json|--level 1 --autoplay ${reward_day}")
reward_scenario(rewards_clearance_mission
  "Splash|rewards_home_unlock.json|${reward_day}" "${reward_win}" "${reward_win}" "${reward_win}"
  "Splash|rewards_claim_missions.json|${reward_day}")
reward_scenario(rewards_kill_tier
  "Splash|rewards_kill_99.json|${reward_day}" "-|rewards_kill_100.json|--level 1 --autoplay ${reward_day}"
  "Splash|rewards_kill_claim.json|${reward_day}")
reward_scenario(rewards_free_spin
  "Splash|rewards_free_spin.json|--now 2027-01-05T10:00:00" "Splash|rewards_free_spin_early.json|--now 2027-01-05T10:19:55"
  "Splash|rewards_free_spin_again.json|--now 2027-01-05T10:20:30")
reward_scenario(rewards_daily_gift_week
  "Splash|rewards_daily_gift_day1.json|--now 2027-01-05T10:00:00" "Splash|rewards_daily_gift_day2.json|--now 2027-01-06T09:00:00"
  "Splash|rewards_daily_gift_day3.json|--now 2027-01-07T04:00:00" "Splash|rewards_daily_gift_day4.json|--now 2027-01-08T23:30:00"
  "Splash|rewards_daily_gift_day5.json|--now 2027-01-09T12:00:00" "Splash|rewards_daily_gift_day6.json|--now 2027-01-10T12:00:00"
  "Splash|rewards_daily_gift_day7.json|--now 2027-01-11T12:00:00")
# Every input: the wheel by keyboard, the calendar by gamepad.
scenario(rewards_wheel_keys Splash rewards_wheel_keys.json 0 "--now 2027-01-05T10:00:00")
scenario(rewards_gift_pad Splash rewards_gift_pad.json 0 "--now 2027-01-05T10:00:00")
set(reward_hard5 "-|rewards_win_hard5.json|--level 5 --mode 2 --autoplay --potions 20 --grenades 20 ${reward_day}")
reward_scenario(rewards_hard_chapter "${reward_hard5}" "${reward_hard5}" "Splash|rewards_chapter_claim.json|${reward_day}")
# The share on the social network's stand-in: 10 gems, then nothing until five hours later.
reward_scenario(rewards_share_five_hours
  "Splash|rewards_share.json|--now 2027-01-05T10:00:00" "Splash|rewards_share_early.json|--now 2027-01-05T14:59:00"
  "Splash|rewards_share_again.json|--now 2027-01-05T15:00:30")
