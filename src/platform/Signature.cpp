/*
 * Makes and checks detached Ed25519 signatures through libsodium, with hex text at the boundary
 * and raw bytes inside. Each public call first passes Ready, then decodes its hex inputs, if it
 * has them, with FromHex. Failure comes back as an empty optional or false.
 */
#include "platform/Signature.h"

#include <sodium.h>

#include <vector>

namespace sv {
namespace {

// The static runs sodium_init once, even with several threads calling; a result of 1 means it was
// already initialised and counts as ready.
bool Ready() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

std::string ToHex(const unsigned char* bytes, std::size_t size) {
    // sodium_bin2hex also writes a terminating zero, so 32 bytes need 65 characters here and
    // pop_back leaves 64.
    std::string text(size * 2 + 1, '\0');
    sodium_bin2hex(text.data(), text.size(), bytes, size);
    text.pop_back();
    return text;
}

// Exactly `size` bytes of hex, nothing before or after.
std::optional<std::vector<unsigned char>> FromHex(std::string_view text, std::size_t size) {
    if (text.size() != size * 2) return std::nullopt;
    std::vector<unsigned char> bytes(size);
    std::size_t written = 0;
    const char* end = nullptr;
    // Decoding stops at the first character that is not hex, so the byte count and the end pointer
    // are both compared.
    if (sodium_hex2bin(bytes.data(), size, text.data(), text.size(), nullptr, &written, &end) != 0 || written != size ||
        end != text.data() + text.size()) {
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

std::optional<Signature::KeyPair> Signature::Generate() {
    if (!Ready()) return std::nullopt;
    unsigned char pk[crypto_sign_PUBLICKEYBYTES];
    unsigned char sk[crypto_sign_SECRETKEYBYTES];
    crypto_sign_keypair(pk, sk);
    KeyPair pair{ToHex(pk, sizeof pk), ToHex(sk, sizeof sk)};
    // Unlike a plain memset, this wipe is not optimised away.
    sodium_memzero(sk, sizeof sk);
    return pair;
}

std::optional<std::string> Signature::Sign(std::string_view message, std::string_view secretKey) {
    if (!Ready()) return std::nullopt;
    auto sk = FromHex(secretKey, crypto_sign_SECRETKEYBYTES);
    if (!sk) return std::nullopt;
    unsigned char sig[crypto_sign_BYTES];
    crypto_sign_detached(sig, nullptr, reinterpret_cast<const unsigned char*>(message.data()), message.size(), sk->data());
    sodium_memzero(sk->data(), sk->size());
    return ToHex(sig, sizeof sig);
}

bool Signature::Verify(std::string_view message, std::string_view signature, std::string_view publicKey) {
    if (!Ready()) return false;
    auto pk = FromHex(publicKey, crypto_sign_PUBLICKEYBYTES);
    auto sig = FromHex(signature, crypto_sign_BYTES);
    if (!pk || !sig) return false;
    return crypto_sign_verify_detached(sig->data(), reinterpret_cast<const unsigned char*>(message.data()),
                                       message.size(), pk->data()) == 0;
}

}  // namespace sv
