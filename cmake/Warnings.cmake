# logven_warnings(target): the warning set our own code must compile cleanly under.
function(logven_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow=local)
  if(LOGVEN_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
