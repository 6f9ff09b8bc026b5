# Builds each probe of an include that its layer must not see, and fails unless
# every one fails for that reason: the compiler could not find the header.
# A probe that compiles, or fails for another reason, is named.
#   BUILD_DIR  the build tree
#   PROBES     target:header pairs
set(failures "")
foreach(pair ${PROBES})
  string(REPLACE ":" ";" parts ${pair})
  list(GET parts 0 target)
  list(GET parts 1 header)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${target}
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  string(FIND "${output}" "${header}: No such file or directory" notFound)
  if(result EQUAL 0)
    string(APPEND failures "${target}: ${header} compiled\n")
  elseif(notFound EQUAL -1)
    string(APPEND failures "${target}: failed, but not for want of ${header}:\n${output}\n")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
list(LENGTH PROBES count)
message(STATUS "${count} forbidden includes are refused")
