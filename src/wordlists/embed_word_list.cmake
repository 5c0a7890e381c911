# Turns a word list (one word a line) into C++ source: the characters of all
# the words in one constant array, where each word ends in another, and the
# Word_List <NAMESPACE>::built_in::List over the two. Run at build time as
#
#   cmake -DINPUT=words.txt -DOUTPUT=words.cpp -DNAMESPACE=unit_name
#         -P embed_word_list.cmake
#
# Line ends may be LF or CR LF. A line that is empty or is not a word
# (letters a-z and A-Z and inner hyphens, beginning with a small letter)
# stops the build, so a damaged list never reaches the program. The output
# is written to a temporary file first and renamed, never left half-written.

cmake_policy(VERSION 3.20)

foreach(Setting INPUT OUTPUT NAMESPACE)
  if(NOT DEFINED ${Setting})
    message(FATAL_ERROR "embed_word_list: ${Setting} is not set")
  endif()
endforeach()

file(READ "${INPUT}" Text)
string(REPLACE "\r\n" "\n" Text "${Text}")
# Anything else would also upset the list splitting below.
if(Text MATCHES "[^A-Za-z\n-]")
  message(FATAL_ERROR "${INPUT}: a character that no word may hold")
endif()
if(NOT Text MATCHES "\n$")
  string(APPEND Text "\n")
endif()
string(REGEX REPLACE "\n$" "" Text "${Text}")
string(REPLACE "\n" ";" Words "${Text}")

# Every line is checked before anything is written.
set(Count 0)
foreach(Word IN LISTS Words)
  math(EXPR Count "${Count} + 1")
  if(NOT Word MATCHES "^[a-z]([A-Za-z-]*[A-Za-z])?$")
    message(FATAL_ERROR "${INPUT}:${Count}: not a word: \"${Word}\"")
  endif()
endforeach()
if(Count EQUAL 0)
  message(FATAL_ERROR "${INPUT}: no words")
endif()

# Both arrays are written out in pieces: growing one long CMake string word
# by word would copy it anew for every word.
set(Characters_File "${OUTPUT}.characters.tmp")
set(Ends_File "${OUTPUT}.ends.tmp")
file(WRITE "${Characters_File}" "")
file(WRITE "${Ends_File}" "    0,")
set(Count 0)
set(Offset 0)
set(Characters "")
set(Ends "")
foreach(Word IN LISTS Words)
  math(EXPR Count "${Count} + 1")
  string(LENGTH "${Word}" Length)
  math(EXPR Offset "${Offset} + ${Length}")
  string(REGEX REPLACE "(.)" "'\\1'," Letters "${Word}")
  string(APPEND Characters "    ${Letters}  // ${Count} ${Word}\n")
  math(EXPR Column "${Count} % 10")
  if(Column EQUAL 0)
    string(APPEND Ends " ${Offset},\n   ")
    file(APPEND "${Characters_File}" "${Characters}")
    file(APPEND "${Ends_File}" "${Ends}")
    set(Characters "")
    set(Ends "")
  else()
    string(APPEND Ends " ${Offset},")
  endif()
endforeach()
file(APPEND "${Characters_File}" "${Characters}")
file(APPEND "${Ends_File}" "${Ends}")
file(READ "${Characters_File}" Characters)
file(READ "${Ends_File}" Ends)
file(REMOVE "${Characters_File}" "${Ends_File}")

get_filename_component(Source_Name "${INPUT}" NAME)
file(WRITE "${OUTPUT}.tmp"
"// Generated from ${Source_Name} by embed_word_list.cmake; do not edit.
#include <cstdint>

#include \"wordlists/eff_wordlist.h\"

namespace ${NAMESPACE}::built_in {
namespace {

// The words one after another, with nothing between them.
constexpr char Characters[] = {
${Characters}};

// Word k ends at Ends[k] and begins where word k - 1 ends.
constexpr std::uint32_t Ends[] = {
${Ends}
};

}  // namespace

extern const eff_wordlist::Word_List List;
constinit const eff_wordlist::Word_List List(Characters, Ends, ${Count});

}  // namespace ${NAMESPACE}::built_in
")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
