#pragma once

#include <cstddef>

namespace svc {

// What the backend accepts; anything beyond is refused whole, with nothing written.
inline constexpr std::size_t kMaxBodyBytes = 1024 * 1024;
inline constexpr std::size_t kMaxKeys = 64;  // per write, and per player once written
inline constexpr std::size_t kMaxKeyBytes = 64;
inline constexpr std::size_t kMaxValueBytes = 512 * 1024;
inline constexpr std::size_t kMaxCustomIdBytes = 128;
inline constexpr std::size_t kMaxDisplayNameCharacters = 32;
inline constexpr std::size_t kMaxStatistics = 64;  // per update
inline constexpr std::size_t kMaxNameBytes = 64;   // statistic and event names
// What a client takes from a server before it calls the answer malformed: the largest player data
// map, escaped, with room to spare.
inline constexpr std::size_t kMaxAnswerBytes = 256u * 1024 * 1024;

// A session ticket: 256 random bits, written as 64 lower-case hex digits.
inline constexpr std::size_t kTicketBytes = 32;
inline constexpr long long kTicketLifetimeMs = 24LL * 60 * 60 * 1000;

}  // namespace svc
