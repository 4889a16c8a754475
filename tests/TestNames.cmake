# Fails when a registered test's name holds what GoogleTest prints for a
# parameter it cannot print: "N-byte object <hex bytes>", which makes the name
# long and, where the parameter holds pointers, change from build to build.
# Such a parameter needs a PrintTo, and its suite a name generator.
#
# Usage: cmake -DCTEST=<ctest> -P TestNames.cmake (in the build folder)
execute_process(COMMAND ${CTEST} -N OUTPUT_VARIABLE listing RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "ctest -N failed (${result})")
endif()
string(REGEX MATCHALL "Test +#[0-9]+: [^\n]*" tests "${listing}")
if(NOT tests)
  message(FATAL_ERROR "ctest -N listed no test")
endif()
set(unreadable)
foreach(test IN LISTS tests)
  if(test MATCHES "-byte object <")
    list(APPEND unreadable "${test}")
  endif()
endforeach()
if(unreadable)
  list(JOIN unreadable "\n" lines)
  message(FATAL_ERROR "test names holding a parameter's raw bytes (give the parameter a PrintTo):\n${lines}")
endif()
