// Object templates (Resources/Templates/*.json): checked, built into a headless world with
// every game component available, and run for a few frames.
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    sv::fuzz::StartQuietly();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace sv;
    const std::string_view text = fuzz::AsText(data, size);
    Engine* engine = &fuzz::CleanEngine();
    std::string error;
    if (!engine->templates().Add("Fuzzed", text, error)) {
        if (error.empty()) fuzz::Broken("a refused template gave no reason");
        return 0;
    }
    GameObject* object = engine->templates().TryInstantiate("Fuzzed", {1.0f, 2.0f}, 0.0f, nullptr, true, error);
    if (!object) fuzz::Broken("a template that passed its check does not build: " + error);
    // A second copy: pooled templates are built many times over.
    (void)engine->templates().TryInstantiate("Fuzzed", {-3.0f, 0.0f}, 90.0f, object, true, error);
    for (int frame = 0; frame < 3; ++frame) engine->Step();
    return 0;
}
