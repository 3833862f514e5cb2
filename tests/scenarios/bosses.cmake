# The boss stages played by the bot: each boss's intro, its fight, the door once it dies and the
# level's advance stored with the win.
scenario(boss_stage_spider "Level 5" boss_stage_spider.json 0 "--autoplay --level 5")
scenario(boss_stage_king "Level 10" boss_stage_king.json 0 "--autoplay --level 10")
scenario(boss_stage_gunship "Level 15" boss_stage_gunship.json 0 "--autoplay --level 15")
scenario(boss_howler_chase BossTestHowler boss_howler_chase.json 0 "--autoplay")
scenario(boss_gunship_fight BossTestGunship boss_gunship_fight.json 0 "--autoplay")
# A second play of a boss stage in one run, from the victory dialog's replay through the loadout,
# plays as the first: the ground boss's and the gunship's (whose rockets must fly again rather
# than burst at once as a shot-down gunship's do).
scenario(boss_stage_spider_again "Level 5" boss_stage_spider_again.json 0 "--autoplay --level 5 --replays 1")
scenario(boss_stage_gunship_again "Level 15" boss_stage_gunship_again.json 0 "--autoplay --level 15 --replays 1")
