# Fails when a test's name carries a printed value: gtest prints a parameter it cannot
# show as "N-byte object <..>", bytes that change from build to build (pointers, padding).
# A parameterised test names its cases instead (tests/support/CaseNames.h), so a case is
# never known by its bare index either.
#   cmake -DCTEST=<ctest> -DBUILD=<build folder> -P CheckTestNames.cmake
execute_process(COMMAND ${CTEST} -N --test-dir ${BUILD} OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "ctest -N failed in ${BUILD}")
endif()
string(REPLACE ";" "," listing "${listing}")
string(REGEX MATCHALL "Test +#[0-9]+: [^\n]*" lines "${listing}")
list(LENGTH lines count)
set(bad "")
foreach(line IN LISTS lines)
  string(REGEX REPLACE "^Test +#[0-9]+: " "" name "${line}")
  if(name MATCHES "GetParam|byte object|#|<[0-9A-F][0-9A-F]-|/[0-9]+$")
    string(APPEND bad "\n  ${name}")
  endif()
endforeach()
if(bad)
  message(FATAL_ERROR "test names that carry printed values or bare indices:${bad}")
endif()
message(STATUS "${count} test names, none carries a printed value or a bare index")
