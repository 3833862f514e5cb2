// Input replays (--replay files attached to bug reports): the text as it arrives, and the same
// text sealed with the check line the format ends in, so the fuzzer reaches the line reader
// behind the seal. A replay that reads must write out and read back unchanged.
#include <cinttypes>
#include <cstdio>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "platform/InputReplay.h"

namespace {

// The format's check line: 64-bit FNV-1a of every byte above it, in 16 hex digits.
std::string Sealed(std::string body) {
    if (body.empty() || body.back() != '\n') body += '\n';
    std::uint64_t h = 0xCBF29CE484222325ull;
    for (unsigned char c : body) {
        h ^= c;
        h *= 0x100000001B3ull;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016" PRIx64, h);
    return body + "check " + hex + "\n";
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    sv::fuzz::StartQuietly();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace sv;
    const std::string raw(fuzz::AsText(data, size));
    std::string error;
    (void)InputReplay::FromText(raw, error);

    auto replay = InputReplay::FromText(Sealed(raw), error);
    if (!replay) {
        if (error.empty()) fuzz::Broken("a refused replay gave no reason");
        return 0;
    }
    const std::string written = replay->ToText();
    auto back = InputReplay::FromText(written, error);
    if (!back) fuzz::Broken("a replay this build wrote does not read back: " + error);
    if (back->ToText() != written) fuzz::Broken("a replay reads back changed");
    return 0;
}
