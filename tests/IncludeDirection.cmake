# Builds two probe sources against the folder libraries: one in the level that includes a lower
# folder's header (must build) and one in the enemies that includes a higher folder's header
# (must fail because the header is not there for it).
# Called with -DBUILD_DIR=... -DALLOWED=target -DREFUSED=target -DREFUSED_HEADER=level/X.h
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${ALLOWED}
                RESULT_VARIABLE allowed_rc OUTPUT_VARIABLE allowed_out ERROR_VARIABLE allowed_out)
if(NOT allowed_rc EQUAL 0)
  message(FATAL_ERROR "an include down the folder graph did not build:\n${allowed_out}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${REFUSED}
                RESULT_VARIABLE refused_rc OUTPUT_VARIABLE refused_out ERROR_VARIABLE refused_out)
if(refused_rc EQUAL 0)
  message(FATAL_ERROR "an include up the folder graph built; the direction is not enforced")
endif()
string(FIND "${refused_out}" "${REFUSED_HEADER}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the refused build failed for another reason:\n${refused_out}")
endif()
message(STATUS "refused as it should be: ${REFUSED_HEADER}")
