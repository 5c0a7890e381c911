// The EFF's large word list for five dice (7,776 words), and Word_List, the
// type that both of the program's passphrase word lists share.
#pragma once

#include <cstdint>
#include <string_view>

namespace eff_wordlist {

// Words indexed from First() (always 1) to Last(), each an immutable 8-bit
// text of its own. The built-in lists are constant data compiled into the
// program: nothing is allocated or computed when they are read.
class Word_List {
 public:
  // Word k is Characters[Ends[k - 1] .. Ends[k]); Ends holds Length + 1
  // offsets, the first of them 0. Both arrays must outlive the list.
  constexpr Word_List(const char* Characters, const std::uint32_t* Ends,
                      std::int32_t Length) noexcept
      : Characters_(Characters), Ends_(Ends), Length_(Length) {}

  // A list is its data: a copy would only be a second view of it.
  Word_List(const Word_List&) = delete;
  Word_List& operator=(const Word_List&) = delete;

  std::int32_t First() const { return 1; }
  std::int32_t Last() const { return Length_; }

  // Raises failures::Constraint_Error unless First() <= Index <= Last().
  std::string_view Word(std::int32_t Index) const;

 private:
  const char* Characters_;
  const std::uint32_t* Ends_;
  std::int32_t Length_;
};

// Makes EFF_Words available; calling it again does nothing.
void Start_Up();

// The EFF list, in its published order. Reading it before Start_Up raises
// failures::Program_Error.
const Word_List& EFF_Words();

}  // namespace eff_wordlist
