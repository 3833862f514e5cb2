# The level's dialogs as layouts.
scenario(dialogs_pause_fade Sandbox dialogs_pause_fade.json 0)
