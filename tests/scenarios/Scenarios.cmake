# scenario(NAME SCENE SCRIPT EXPECTED_EXIT [extra args])
scenario(engine_check_press EngineCheck engine_check_press.json 0)
scenario(engine_check_false_expectation EngineCheck engine_check_false_expectation.json 1)
scenario(engine_check_missing_scene NoSuchScene engine_check_press.json 2)
