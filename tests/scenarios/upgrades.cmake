# Upgrades and the inventory screen, from home.
set(SCENARIO_BEFORE ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/upgrade_gun_m_buy.json)
scenario(upgrade_gun_m_after_restart Splash upgrade_gun_m_after_restart.json 0)
unset(SCENARIO_BEFORE)
scenario(upgrade_unlock_s_early Splash upgrade_unlock_s_early.json 0)
scenario(upgrade_keys_tabs Splash upgrade_keys_tabs.json 0)
