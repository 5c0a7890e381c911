// The one read of the platform's cryptographically secure random source.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace seed_source {

using Key = std::array<std::uint32_t, 624>;

// The secure source could not deliver. There is no weaker fallback.
class Unavailable : public std::runtime_error {
 public:
  explicit Unavailable(const std::string& What) : std::runtime_error(What) {}
};

// 624 words from the secure source: a full MT19937 key. Raises Unavailable
// when the source fails.
Key Initial_Seed();

}  // namespace seed_source
