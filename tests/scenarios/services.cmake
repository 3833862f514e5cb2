# Outside services on their stand-ins, each run choosing the services' answers with a file in
# services/ (--services).
set(SERVICES_FILES ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/services)
scenario(services_video_closed_early Sandbox services_video_closed_early.json 0 "--services ${SERVICES_FILES}/video_closed_early.json")
scenario(services_video_watched Sandbox services_video_watched.json 0 "--services ${SERVICES_FILES}/video_watched.json")
scenario(services_video_refused Sandbox services_video_refused.json 0 "--services ${SERVICES_FILES}/video_refused.json")
scenario(services_second_video Sandbox services_second_video.json 0 "--services ${SERVICES_FILES}/second_video.json")
scenario(services_fallback_completed Sandbox services_fallback_completed.json 0 "--services ${SERVICES_FILES}/fallback_completed.json")
scenario(services_fallback_skipped Sandbox services_fallback_skipped.json 0 "--services ${SERVICES_FILES}/fallback_skipped.json")
scenario(services_banner_removed splash services_banner_removed.json 0)
scenario(services_purchase_overlay splash services_purchase_overlay.json 0 "--services ${SERVICES_FILES}/network_lost.json")

# Purchases, granted by the shop's grants.
scenario(services_gem_bag splash services_gem_bag.json 0)
scenario(services_gem_bag_at_home Splash services_gem_bag_at_home.json 0)
scenario(services_purchase_during_loading splash services_purchase_during_loading.json 0 "--services ${SERVICES_FILES}/purchase_during_loading.json")
scenario(services_restore_starter splash services_restore_starter.json 0)
scenario(services_ad_removal_bought splash services_ad_removal_bought.json 0)
scenario(services_delivered_twice splash services_delivered_twice.json 0 "--services ${SERVICES_FILES}/delivered_twice.json")
set(SCENARIO_BEFORE ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/services_pending_before.json)
scenario(services_pending_next_start splash services_pending_next_start.json 0 "--services ${SERVICES_FILES}/pending_restart.json")
unset(SCENARIO_BEFORE)

# A services file that is missing, or names a service that does not exist, stops the run (exit 2)
# instead of quietly testing the usual answers.
scenario(services_file_missing splash services_banner_removed.json 2 "--services ${SERVICES_FILES}/no_such_file.json")
scenario(services_file_misspelt splash services_banner_removed.json 2 "--services ${SERVICES_FILES}/misspelt.json")

# The log of a run that touches every secret (a key in the data folder's settings, a social
# login, a push token, a purchase's receipt) holds none of them.
add_test(NAME scenario.services_no_secrets
  COMMAND ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE:stormvale> -DSCRIPT=${CMAKE_CURRENT_SOURCE_DIR}/scenarios/services_no_secrets.json
    -DDATA=${CMAKE_CURRENT_BINARY_DIR}/scenario-data/services_no_secrets -DSERVICES=${SERVICES_FILES}/secrets.json
    -DSETTINGS=${SERVICES_FILES}/secret_settings.json -DKEY=Zq7secretDevKey4scenar
    -P ${SERVICES_FILES}/RunWithoutSecrets.cmake)
