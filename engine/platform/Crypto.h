#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

using Bytes = std::vector<std::uint8_t>;
using Sha256Digest = std::array<std::uint8_t, 32>;
using AesKey = std::array<std::uint8_t, 32>;
using AesIv = std::array<std::uint8_t, 16>;

// The bytes of a text as it is stored (UTF-8 for our strings).
inline std::span<const std::uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

Sha256Digest Sha256(std::span<const std::uint8_t> data);

// AES-256-CBC with PKCS#7 padding. Decrypt fails (nullopt) on an empty or partial block and on bad padding.
std::optional<Bytes> AesCbcEncrypt(std::span<const std::uint8_t, 32> key,
                                   std::span<const std::uint8_t, 16> iv, std::span<const std::uint8_t> plain);
std::optional<Bytes> AesCbcDecrypt(std::span<const std::uint8_t, 32> key,
                                   std::span<const std::uint8_t, 16> iv,
                                   std::span<const std::uint8_t> cipher);

// Cryptographically strong bytes; nullopt (logged) only if the system's generator fails.
std::optional<Bytes> RandomBytes(std::size_t count);

// Standard alphabet with '=' padding, no line breaks.
std::string Base64Encode(std::span<const std::uint8_t> data);
// Strict: length a multiple of 4, padding only at the end, no whitespace, no other characters, and
// the unused bits of the last character zero (so each byte string has exactly one accepted text).
std::optional<Bytes> Base64Decode(std::string_view text);

// Lower-case hex; FromHex takes either case and an even number of digits.
std::string ToHex(std::span<const std::uint8_t> data);
std::optional<Bytes> FromHex(std::string_view text);

}  // namespace eng
