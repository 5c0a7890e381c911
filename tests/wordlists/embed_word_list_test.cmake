# Checks embed_word_list.cmake, which turns the word lists into C++ at build
# time: LF and CR LF lists give the same source, and a damaged list stops
# the build without leaving any file behind. Run by ctest as
#   cmake -DEMBED=<embed_word_list.cmake> -DWORK=<scratch dir> -P <this file>

cmake_policy(VERSION 3.20)

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

function(embed Name Text Result_Variable)
  file(WRITE "${WORK}/${Name}.txt" "${Text}")
  execute_process(
    COMMAND "${CMAKE_COMMAND}" "-DINPUT=${WORK}/${Name}.txt"
            "-DOUTPUT=${WORK}/${Name}.cpp" -DNAMESPACE=test_list
            -P "${EMBED}"
    RESULT_VARIABLE Result OUTPUT_QUIET ERROR_QUIET)
  set(${Result_Variable} ${Result} PARENT_SCOPE)
endfunction()

# A good list.
embed(lf "ox\nant\nbee\n" Result)
if(NOT Result EQUAL 0)
  message(FATAL_ERROR "a good list was refused")
endif()
file(READ "${WORK}/lf.cpp" Source)
foreach(Expected
    "'o','x',  // 1 ox\n"
    "'b','e','e',  // 3 bee\n"
    "    0, 2, 5, 8,\n"
    "namespace test_list::built_in {"
    "List(Characters, Ends, 3);")
  string(FIND "${Source}" "${Expected}" Where)
  if(Where EQUAL -1)
    message(SEND_ERROR "the source lacks \"${Expected}\"")
  endif()
endforeach()

# The same list with CR LF line ends, and without a last line end.
function(same_as_lf Name Text)
  embed(${Name} "${Text}" Result)
  file(READ "${WORK}/${Name}.cpp" Other)
  string(REPLACE "${Name}.txt" "lf.txt" Other "${Other}")
  if(NOT Result EQUAL 0 OR NOT Other STREQUAL Source)
    message(SEND_ERROR "the ${Name} list does not give the same source")
  endif()
endfunction()
same_as_lf(crlf "ox\r\nant\r\nbee\r\n")
same_as_lf(unended "ox\nant\nbee")

# Damaged lists: each is refused, and nothing is left of its output.
function(refused Name Text)
  embed(${Name} "${Text}" Result)
  if(Result EQUAL 0)
    message(SEND_ERROR "the ${Name} list was accepted")
  endif()
  file(GLOB Left_Over "${WORK}/${Name}.cpp*")
  if(Left_Over)
    message(SEND_ERROR "the ${Name} list left ${Left_Over}")
  endif()
endfunction()
string(ASCII 233 E_Acute)
refused(empty "")
refused(only_line_end "\n")
refused(empty_line "ox\n\nbee\n")
refused(blank_last_line "ox\nbee\n\n")
refused(digit "ox\nb3e\n")
refused(capital_first "Ox\n")
refused(hyphen_first "-ox\n")
refused(hyphen_last "ox-\n")
refused(blank_inside "o x\n")
refused(list_separator "ox;bee\n")
refused(latin1_letter "${E_Acute}t${E_Acute}\n")
