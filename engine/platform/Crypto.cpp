/*
 * Wraps OpenSSL's AES-256-CBC, SHA-256 and random generator, and converts bytes to and from Base64
 * and hex text. Both AES directions run through one routine. Text or cipher data that cannot be
 * read gives an empty optional without a log line, while failures in set-up, hashing or random
 * numbers are logged. Error paths empty OpenSSL's error queue, so a later message does not report
 * an old error.
 */
#include "engine/platform/Crypto.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <climits>
#include <memory>

#include "engine/core/Log.h"

namespace eng {
namespace {

// Lets unique_ptr free the context on each early return.
struct CipherFree {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

// Reports the oldest queued error and discards the rest, so call it right after the failing call.
std::string OpenSslError() {
    char text[256] = {};
    ERR_error_string_n(ERR_get_error(), text, sizeof text);
    ERR_clear_error();
    return text;
}

// OpenSSL's default padding applies: 16 plain bytes become 32, and empty input becomes 16. The IV
// is not put into the output, so the caller has to keep it for decryption.
std::optional<Bytes> AesCbc(bool encrypt, std::span<const std::uint8_t, 32> key,
                            std::span<const std::uint8_t, 16> iv, std::span<const std::uint8_t> input) {
    // OpenSSL takes lengths as int; the limit also leaves room for the padding block.
    if (input.size() > INT_MAX - 32) return std::nullopt;
    const std::unique_ptr<EVP_CIPHER_CTX, CipherFree> context(EVP_CIPHER_CTX_new());
    if (!context || EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(),
                                      encrypt ? 1 : 0) != 1) {
        Log::Error("Crypto: AES set-up failed: " + OpenSslError());
        return std::nullopt;
    }
    // One spare block, because padding can add up to 16 bytes.
    Bytes output(input.size() + 16);
    int written = 0;
    int last = 0;
    if (EVP_CipherUpdate(context.get(), output.data(), &written, input.data(),
                         static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(context.get(), output.data() + written, &last) != 1) {
        // Bad padding or a partial block is the caller's input, not an engine fault: no log line here.
        ERR_clear_error();
        return std::nullopt;
    }
    // Cuts the buffer to what was written: 20 plain bytes use 16 + 16 = 32 of the 36 reserved.
    output.resize(static_cast<std::size_t>(written + last));
    return output;
}

constexpr std::string_view kBase64Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Base64Digit(char c) {
    const auto at = kBase64Alphabet.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

Sha256Digest Sha256(std::span<const std::uint8_t> data) {
    Sha256Digest digest{};
    unsigned int size = 0;
    if (EVP_Digest(data.data(), data.size(), digest.data(), &size, EVP_sha256(), nullptr) != 1) {
        Log::Error("Crypto: SHA-256 failed: " + OpenSslError());
    }
    return digest;
}

std::optional<Bytes> AesCbcEncrypt(std::span<const std::uint8_t, 32> key,
                                   std::span<const std::uint8_t, 16> iv,
                                   std::span<const std::uint8_t> plain) {
    return AesCbc(true, key, iv, plain);
}

std::optional<Bytes> AesCbcDecrypt(std::span<const std::uint8_t, 32> key,
                                   std::span<const std::uint8_t, 16> iv,
                                   std::span<const std::uint8_t> cipher) {
    // Padding adds at least one byte, so valid cipher data is one or more whole blocks.
    if (cipher.empty() || cipher.size() % 16 != 0) return std::nullopt;
    return AesCbc(false, key, iv, cipher);
}

std::optional<Bytes> RandomBytes(std::size_t count) {
    Bytes bytes(count);
    // The size test comes first so that the cast to int cannot overflow.
    if (count > INT_MAX || RAND_bytes(bytes.data(), static_cast<int>(count)) != 1) {
        Log::Error("Crypto: the random generator failed: " + OpenSslError());
        return std::nullopt;
    }
    return bytes;
}

std::string Base64Encode(std::span<const std::uint8_t> data) {
    std::string text;
    text.reserve((data.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < data.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, data.size() - i);
        // Up to three bytes fill a 24-bit group from the top, and absent ones stay 0.
        std::uint32_t group = std::uint32_t{data[i]} << 16;
        if (n > 1) group |= std::uint32_t{data[i + 1]} << 8;
        if (n > 2) group |= data[i + 2];
        for (std::size_t k = 0; k < 4; ++k) {
            // n bytes need n + 1 digits, and the rest is '='. The single byte 0x4D gives digits 19
            // and 16, so "TQ==".
            text.push_back(k <= n ? kBase64Alphabet[(group >> (18 - 6 * k)) & 0x3F] : '=');
        }
    }
    return text;
}

std::optional<Bytes> Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::size_t padding = 0;
    // Takes off at most two '='; a third stays among the digits and is refused there.
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=')
        ++padding;
    Bytes bytes;
    bytes.reserve(text.size() / 4 * 3);
    std::uint32_t group = 0;
    const std::size_t digits = text.size() - padding;
    for (std::size_t i = 0; i < digits; ++i) {
        const int digit = Base64Digit(text[i]);
        if (digit < 0) return std::nullopt;  // also a '=' before the end
        group = (group << 6) | static_cast<std::uint32_t>(digit);
        // Four digits complete 24 bits, and each cast keeps the low 8.
        if (i % 4 == 3) {
            bytes.push_back(static_cast<std::uint8_t>(group >> 16));
            bytes.push_back(static_cast<std::uint8_t>(group >> 8));
            bytes.push_back(static_cast<std::uint8_t>(group));
            group = 0;
        }
    }
    if (padding == 2) {
        // Two digits hold 12 bits, one byte and 4 spare bits. These must be 0 so that each byte
        // has one spelling: "TQ==" is read, "TR==" refused.
        if (group & 0x0F) return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(group >> 4));
    } else if (padding == 1) {
        // Three digits hold 18 bits, two bytes and 2 spare bits under the same rule.
        if (group & 0x03) return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(group >> 10));
        bytes.push_back(static_cast<std::uint8_t>(group >> 2));
    }
    return bytes;
}

std::string ToHex(std::span<const std::uint8_t> data) {
    constexpr std::string_view digits = "0123456789abcdef";
    std::string text;
    text.reserve(data.size() * 2);
    for (const std::uint8_t byte : data) {
        text.push_back(digits[byte >> 4]);
        text.push_back(digits[byte & 0x0F]);
    }
    return text;
}

// Takes digits of either case, high half first, without prefix or spaces. Empty text gives empty
// bytes, not a failure.
std::optional<Bytes> FromHex(std::string_view text) {
    if (text.size() % 2 != 0) return std::nullopt;
    Bytes bytes;
    bytes.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = HexDigit(text[i]);
        const int low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(high << 4 | low));
    }
    return bytes;
}

}  // namespace eng
