// Automation scripts (tests/scenarios/*.json): checked at load, then run against the engine
// check scene for a second of game time, pressing, holding and asserting as they say.
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "platform/AutomationDriver.h"
#include "platform/Engine.h"
#include "platform/Input.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    sv::fuzz::StartQuietly();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace sv;
    const std::string_view text = fuzz::AsText(data, size);
    std::string error;
    auto driver = AutomationDriver::FromText(text, error);
    if (!driver) {
        if (error.empty()) fuzz::Broken("a refused script gave no reason");
        return 0;
    }
    // A screenshot step writes wherever the script says; the fuzzer must not scatter files. In
    // JSON that key is spelled out or written with \u escapes, so both are left unrun.
    if (text.find("screenshot") != std::string_view::npos || text.find("\\u") != std::string_view::npos) return 0;

    Engine* engine = &fuzz::CleanEngine();
    if (!engine->scenes().Load("EngineCheck")) fuzz::Broken("the engine check scene is missing");
    engine->scenes().ProcessPending();
    for (int frame = 0; frame < 60 && !engine->quitRequested(); ++frame) {
        engine->Step();
        engine->input().BeginFrame();
        if (driver->Tick(*engine) != AutomationDriver::Status::Running) break;
    }
    if (driver->status() == AutomationDriver::Status::Failed && driver->failure().empty()) {
        fuzz::Broken("a failed script gave no reason");
    }
    return 0;
}
