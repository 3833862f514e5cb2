# The roster met one by one in the bestiary: every counted kind's kill reaches the mode's kill
# counter as its arena clears, the jaw is spent one and a half seconds after its bite, the first
# crate breaks under fire and leaves its potion, and a breakable ledge drops a player who
# stands on it.
scenario(bestiary_kills_counted Bestiary bestiary_kills_counted.json 0 "--autoplay")
scenario(bestiary_jaw_spent Bestiary bestiary_jaw_spent.json 0)
scenario(bestiary_crate_breaks Bestiary bestiary_crate_breaks.json 0 "--autoplay")
scenario(bestiary_ledge_drops_player Bestiary bestiary_ledge_drops_player.json 0)
