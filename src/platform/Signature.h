#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace sv {

// Ed25519 signatures. Keys and signatures travel as lower-case hex text, so they fit in
// settings, receipts and plain files.
class Signature {
public:
    struct KeyPair {
        std::string publicKey;
        std::string secretKey;
    };

    Signature() = delete;

    // A fresh key pair from the system's random source; nothing when the library cannot start.
    static std::optional<KeyPair> Generate();
    // The detached signature of `message`, or nothing when the secret key is not a key.
    static std::optional<std::string> Sign(std::string_view message, std::string_view secretKey);
    // False for a wrong signature and for anything that is not a key or a signature.
    static bool Verify(std::string_view message, std::string_view signature, std::string_view publicKey);
};

}  // namespace sv
