# Fails when a program that users run holds a test hook: the name of a test variable (LOGVEN_TEST_...),
# which only the test build's hooks read, or the hooks' own functions (the points of the start, the
# answering of boxes). The test build must hold both: otherwise the search would prove nothing.
set(hook_pattern "LOGVEN_TEST_|runhooks|SetBoxHook")
file(STRINGS "${TEST_BUILD}" found REGEX "LOGVEN_TEST_ANSWERS")
file(STRINGS "${TEST_BUILD}" points REGEX "runhooks")
if(NOT found OR NOT points)
  message(FATAL_ERROR "the test build ${TEST_BUILD} does not hold its hooks: the check is blind")
endif()
foreach(program IN LISTS SHIPPED)
  file(STRINGS "${program}" found REGEX "${hook_pattern}")
  if(found)
    list(GET found 0 first)
    message(FATAL_ERROR "${program} holds a test hook: ${first}")
  endif()
  message(STATUS "${program}: no test hook")
endforeach()
