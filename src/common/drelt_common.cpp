/*
 * Builds the release banner from the release number, the notice years, a fixed holder name, five
 * notice lines and a web address. The parts are joined with line feeds, and Console chooses which
 * notice-sign byte goes in front of the years.
 */
#include "common/drelt_common.h"

#include <array>
#include <string_view>

#include "common/console_sign.h"
#include "common/version_info.h"

namespace drelt_common {
namespace {

constexpr std::string_view Notice_Holder = "The Vux Passphrase Generator Authors.";

// Each entry becomes one banner line, in this order, directly after the holder line.
constexpr std::array<std::string_view, 5> Notice_Lines = {
    "You may use, copy, change and pass on this program for any use",
    "and free of charge, provided that every copy you pass on has",
    "this notice.  The program is provided as it is, without any",
    "warranty of any kind, either expressed or implied.",
    "The authors are not liable for any damage it causes.",
};

constexpr std::string_view Web_Address = "https://example.org/";

constexpr char Latin_1_Sign = '\xA9';

}  // namespace

std::string Banner(bool Console) {
  const std::string Sign = Console ? console_sign::Notice_Sign() : std::string(1, Latin_1_Sign);
  std::string Text;
  Text += "Release ";
  Text += version_info::Release_Number();
  // The release line ends in two spaces before its line feed, and those spaces are part of the
  // banner's bytes.
  Text += ".  \n";
  Text += Sign;
  Text += ' ';
  Text += version_info::Notice_Years();
  Text += ' ';
  Text += Notice_Holder;
  Text += '\n';
  // Each notice line gets its own line feed; the address after them gets none, so it ends the
  // text.
  for (const std::string_view Line : Notice_Lines) {
    Text += Line;
    Text += '\n';
  }
  Text += Web_Address;
  return Text;
}

}  // namespace drelt_common
