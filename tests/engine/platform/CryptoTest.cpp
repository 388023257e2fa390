/*
 * Checks hashing, AES-CBC, random bytes, Base64 and hex against standard vectors, round trips and
 * malformed input. Results that can fail come back as optionals, so comparing one with a plain
 * value also demands that it holds something. The hex helpers build the key, IV and text constants
 * shared by the cipher tests, so a fault in hex parsing would surface there too.
 */
#include "engine/platform/Crypto.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

Bytes Hex(std::string_view text) {
    auto bytes = FromHex(text);
    EXPECT_TRUE(bytes) << text;
    return bytes.value_or(Bytes{});
}

// The copy is bounded by the shorter of the two sizes: a wrong length is reported, and a short
// text leaves zeros at the end instead of reading past the bytes.
template <std::size_t N>
std::array<std::uint8_t, N> HexArray(std::string_view text) {
    const Bytes bytes = Hex(text);
    std::array<std::uint8_t, N> out{};
    EXPECT_EQ(bytes.size(), N);
    std::copy_n(bytes.begin(), std::min(N, bytes.size()), out.begin());
    return out;
}

TEST(Crypto, Sha256MatchesTheStandardVectors) {
    EXPECT_EQ(ToHex(Sha256(AsBytes("abc"))),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(ToHex(Sha256(AsBytes(""))), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

// NIST SP 800-38A, F.2.5 and F.2.6 (CBC-AES256).
const auto kNistKey = HexArray<32>("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
const auto kNistIv = HexArray<16>("000102030405060708090a0b0c0d0e0f");
const Bytes kNistPlain =
    Hex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
        "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
const Bytes kNistCipher =
    Hex("f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
        "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b");

TEST(Crypto, AesCbcMatchesNistAndAddsOnePaddingBlock) {
    const auto cipher = AesCbcEncrypt(kNistKey, kNistIv, kNistPlain);
    ASSERT_TRUE(cipher);
    // The 64 plain bytes already fill four blocks, so padding adds a whole fifth one: 64 + 16 =
    // 80. Only the first 64 bytes can be compared with the NIST text, which has no padding.
    ASSERT_EQ(cipher->size(), 80u);
    EXPECT_EQ(ToHex(std::span(*cipher).first(64)), ToHex(kNistCipher));
    EXPECT_EQ(AesCbcDecrypt(kNistKey, kNistIv, *cipher), kNistPlain);
}

TEST(Crypto, AesCbcRoundTripsEveryPaddingLength) {
    // Sizes 0 to 33 cross two block borders: 15 bytes give 16, 16 give 32 and 33 give 48.
    for (std::size_t size = 0; size <= 33; ++size) {
        SCOPED_TRACE(size);
        // 0x5A is 90, too large to be a padding length, so plain bytes cannot be mistaken for
        // padding.
        const Bytes plain(size, 0x5A);
        const auto cipher = AesCbcEncrypt(kNistKey, kNistIv, plain);
        ASSERT_TRUE(cipher);
        EXPECT_EQ(cipher->size(), (size / 16 + 1) * 16);
        EXPECT_EQ(AesCbcDecrypt(kNistKey, kNistIv, *cipher), plain);
    }
}

TEST(Crypto, AesCbcDecryptRejectsBadInput) {
    // 30 bytes take two bytes of padding, which makes two cipher blocks. Flipping a bit in byte 15
    // of the first block flips the same bit in byte 31 of the plain text.
    const Bytes cipher = *AesCbcEncrypt(kNistKey, kNistIv, Bytes(30, 'a'));
    Bytes paddingBroken = cipher;
    paddingBroken[15] ^= 0x01;  // CBC: the last plain byte, padding 0x02, becomes 0x03
    const struct {
        const char* name;
        Bytes input;
    } cases[] = {
        {"empty", {}},
        {"partial block", Bytes(cipher.begin(), cipher.end() - 1)},
        {"extra byte",
         [&] {
             Bytes b = cipher;
             b.push_back(0);
             return b;
         }()},
        {"bad padding", paddingBroken},
        {"NIST block without padding", kNistCipher},
    };
    // The NIST plain text ends in 0x37 0x10. Its last byte alone would pass as a padding length of
    // 16, so the case is refused only if the other padding bytes are checked as well.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(AesCbcDecrypt(kNistKey, kNistIv, c.input));
    }
}

TEST(Crypto, RandomBytesAreFreshEachCall) {
    const auto a = RandomBytes(32);
    const auto b = RandomBytes(32);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->size(), 32u);
    EXPECT_NE(*a, *b);
    // Zero bytes is a valid request: the result holds an empty value and is not a failure.
    EXPECT_EQ(RandomBytes(0), Bytes{});
}

TEST(Crypto, Base64EncodesAndDecodesTheRfcVectors) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, text] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Base64Encode(AsBytes(plain)), text);
        const auto decoded = Base64Decode(text);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(std::string(decoded->begin(), decoded->end()), plain);
    }
    const Bytes all = [] {
        Bytes b;
        for (int i = 0; i < 256; ++i)
            b.push_back(static_cast<std::uint8_t>(i));
        return b;
    }();
    EXPECT_EQ(Base64Decode(Base64Encode(all)), all);
    // The bits of FB FF split into 62, 63 and 60, which covers both symbols of the standard
    // alphabet that the URL-safe one replaces.
    EXPECT_EQ(Base64Encode(Hex("fbff")), "+/8=");
}

TEST(Crypto, Base64RejectsAnythingButTheCanonicalText) {
    // In "Zh==" the h is 33, binary 100001, and its low four bits belong to no byte; the accepted
    // "Zg==" has them zero. The last entry gives its length so that the NUL counts as a character.
    const std::string_view cases[] = {
        "Zg",         // padding missing
        "Zg=",        // padding short
        "Zg===",      // padding long
        "Z===",       // one digit cannot hold a byte
        "====",       //
        "Zg==Zg==",   // padding inside
        "Zm9vYmF\n",  // line break
        "Zm 9",       // space
        "Zg= ",       //
        "Zm-v",       // URL-safe alphabet
        "Zm_v",       //
        "Zh==",       // unused bits set
        "Zm9=",       //
        std::string_view("Zm\0v", 4),
    };
    for (const std::string_view text : cases) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Base64Decode(text));
    }
}

TEST(Crypto, HexRejectsOddLengthsAndNonDigits) {
    EXPECT_EQ(FromHex("00ffAB"), (Bytes{0x00, 0xFF, 0xAB}));
    EXPECT_FALSE(FromHex("abc"));
    EXPECT_FALSE(FromHex("0g"));
    // The length is even here, so it is the x that must cause the refusal.
    EXPECT_FALSE(FromHex("0x00"));
}

}  // namespace
}  // namespace eng
