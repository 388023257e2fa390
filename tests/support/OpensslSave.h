#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/platform/Crypto.h"

namespace test_support {

// A stored save (Base64 of the IV and the AES-256-CBC cipher text) decrypted by the openssl command
// line, as anyone holding the key string could; none when the text is no such envelope or openssl
// refuses it. Works in `dir`.
inline std::optional<std::string> DecryptWithOpenssl(std::string_view stored, std::string_view keyString,
                                                     const std::filesystem::path& dir) {
    const std::optional<eng::Bytes> envelope = eng::Base64Decode(stored);
    if (!envelope || envelope->size() <= 16) return std::nullopt;
    const std::span<const std::uint8_t> bytes(*envelope);
    {
        std::ofstream cipher(dir / "cipher.bin", std::ios::binary);
        cipher.write(reinterpret_cast<const char*>(envelope->data() + 16),
                     static_cast<std::streamsize>(envelope->size() - 16));
    }
    const std::string command = "openssl enc -d -aes-256-cbc -K " +
                                eng::ToHex(eng::Sha256(eng::AsBytes(keyString))) + " -iv " +
                                eng::ToHex(bytes.first(16)) + " -in " + (dir / "cipher.bin").string() +
                                " -out " + (dir / "plain.json").string();
    if (std::system(command.c_str()) != 0) return std::nullopt;
    std::ifstream plain(dir / "plain.json", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(plain)), std::istreambuf_iterator<char>());
}

}  // namespace test_support
