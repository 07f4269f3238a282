# Fails when a program that users run holds the name of a test variable (LOGVEN_TEST_...), which only
# the test build's hooks read. The test build must hold them: otherwise the search would prove nothing.
file(STRINGS "${TEST_BUILD}" found REGEX "LOGVEN_TEST_ANSWERS")
if(NOT found)
  message(FATAL_ERROR "the test build ${TEST_BUILD} does not hold LOGVEN_TEST_ANSWERS: the check is blind")
endif()
foreach(program IN LISTS SHIPPED)
  file(STRINGS "${program}" found REGEX "LOGVEN_TEST_")
  if(found)
    message(FATAL_ERROR "${program} holds test variables: ${found}")
  endif()
  message(STATUS "${program}: no test variable")
endforeach()
