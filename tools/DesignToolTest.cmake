# Drives stormvale-design against a scratch copy of Resources/Data.
# -DTOOL=<binary> -DSOURCE=<Resources folder> -DWORK=<scratch folder>
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/Resources)
file(COPY ${SOURCE}/Data DESTINATION ${WORK}/Resources)
set(RES ${WORK}/Resources)

function(run expected_rc)
  execute_process(COMMAND ${TOOL} ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL expected_rc)
    message(FATAL_ERROR "stormvale-design ${ARGN}: exit ${rc}, expected ${expected_rc}\n${out}\n${err}")
  endif()
  set(OUT "${out}" PARENT_SCOPE)
  set(ERR "${err}" PARENT_SCOPE)
endfunction()

function(expect_contains text what)
  string(FIND "${text}" "${what}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "expected \"${what}\" in:\n${text}")
  endif()
endfunction()

run(0 --resources ${RES} show guns 9)
expect_contains("${OUT}" "\"GunID\": 9")
expect_contains("${OUT}" "\"GunName\": \"GunH\"")

run(0 --resources ${RES} list enemys)
expect_contains("${OUT}" "Spider")

run(0 --resources ${RES} --file Upgrade/Guns/guns_h show guns_m 3)
expect_contains("${OUT}" "\"NoUpgrade\": 3")

# set changes the value in the file and keeps the declared member order.
run(0 --resources ${RES} set guns 9 DamageBullet=12 GunName=HeavyH)
expect_contains("${OUT}" "save gun success")
file(READ ${RES}/Data/guns.json guns)
string(REGEX MATCH "\"GunID\": 9,[^}]*" gun9 "${guns}")
if(NOT gun9 MATCHES "GunID\": 9,[ \n]*\"GunName\": \"HeavyH\",[ \n]*\"FireRate\": [0-9.e-]+,[ \n]*\"SpeedBullet\": [0-9.e-]+,[ \n]*\"DamageBullet\": 12")
  message(FATAL_ERROR "gun 9 not written as expected:\n${gun9}")
endif()
run(0 --resources ${RES} show guns 9)
expect_contains("${OUT}" "\"DamageBullet\": 12")

# Bad arguments: exit 2 with a message, nothing written.
file(READ ${RES}/Data/guns.json before)
run(2)
run(2 --resources ${RES} fly guns)
run(2 --resources ${RES} show boats 1)
run(2 --resources ${RES} show guns x)
run(2 --resources ${RES} set guns 9 Nope=1)
expect_contains("${ERR}" "no member \"Nope\"")
run(2 --resources ${RES} set guns 9 FireRate=fast)
run(2 --resources ${RES} set guns 9 DamageBullet=0)
run(2 --resources ${RES} set guns 12 DamageBullet=5)
run(2 --resources ${RES} set guns 9 GunID=3)
run(2 --resources ${RES} --file ../../outside list guns)
run(2 --resources ${RES} --file /etc/passwd list guns)
run(2 --resources ${RES} --file Upgrade/../guns list guns)
run(2 --resources)
file(READ ${RES}/Data/guns.json after)
if(NOT before STREQUAL after)
  message(FATAL_ERROR "a refused command changed guns.json")
endif()

# A missing record or table is a failure, not a usage error.
run(1 --resources ${RES} show guns 99)
run(1 --resources ${RES} --file nowhere list guns)
run(2 --resources ${WORK}/nowhere list guns)
