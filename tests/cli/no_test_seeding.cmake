# Checks that the program holds none of the entries that seed a generator
# (the master, or any other) from one 32-bit value, and that the tests' executable, built
# with them, shows them under the very names looked for (so the check cannot
# pass because the names drifted or the symbols were stripped).
#   cmake -DNM=... -DPROGRAM=... -DTESTS=... -P no_test_seeding.cmake

set(Test_Only "start_up::Start_Up_With_Seed(unsigned int)" "rng::Start_Up(unsigned int)"
              "rng::Generator::Seed(unsigned int)")

function(symbols_of File Result)
  execute_process(COMMAND "${NM}" -C "${File}" OUTPUT_VARIABLE Out RESULT_VARIABLE Status)
  if(NOT Status EQUAL 0)
    message(FATAL_ERROR "${NM} could not read ${File}")
  endif()
  set(${Result} "${Out}" PARENT_SCOPE)
endfunction()

symbols_of("${PROGRAM}" Program_Symbols)
symbols_of("${TESTS}" Test_Symbols)

string(FIND "${Program_Symbols}" "rng::Start_Up(std::array<unsigned int, 624" At)
if(At EQUAL -1)
  message(FATAL_ERROR "the program's symbols do not show its own start-up: stripped?")
endif()
foreach(Entry IN LISTS Test_Only)
  string(FIND "${Test_Symbols}" "${Entry}" At)
  if(At EQUAL -1)
    message(FATAL_ERROR "the tests' executable lacks ${Entry}")
  endif()
  string(FIND "${Program_Symbols}" "${Entry}" At)
  if(NOT At EQUAL -1)
    message(FATAL_ERROR "the program holds the test-only entry ${Entry}")
  endif()
endforeach()
