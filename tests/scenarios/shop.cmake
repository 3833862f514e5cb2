# The loadout, the mini shop and the shop, from home as a player reaches them.
scenario(shop_loadout_refill Splash shop_loadout_refill.json 0)
scenario(shop_crate_pauses ShopTest shop_crate_pauses.json 0)
set(SCENARIO_BEFORE ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/shop_daily_chest_first_day.json)
set(SCENARIO_BEFORE_ARGS "--now 2027-01-05T10:00:00")
# A day and a minute later: the first claim came a few seconds after the first start.
scenario(shop_daily_chest Splash shop_daily_chest_next_day.json 0 "--now 2027-01-06T10:01:00")
unset(SCENARIO_BEFORE_ARGS)
unset(SCENARIO_BEFORE)
