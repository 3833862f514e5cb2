# The boss stages played by the bot: each boss's intro, its fight, the door once it dies and the
# level's advance stored with the win.
scenario(boss_stage_spider "Level 5" boss_stage_spider.json 0 "--autoplay --level 5")
scenario(boss_stage_king "Level 10" boss_stage_king.json 0 "--autoplay --level 10")
scenario(boss_stage_gunship "Level 15" boss_stage_gunship.json 0 "--autoplay --level 15 --seed 3")
scenario(boss_howler_chase BossTestHowler boss_howler_chase.json 0 "--autoplay")
scenario(boss_gunship_fight BossTestGunship boss_gunship_fight.json 0 "--autoplay")
