#include "services/LocalSecondAdNetwork.h"

#include "services/StandInScreens.h"

namespace sv {

LocalSecondAdNetwork::LocalSecondAdNetwork(StandInScript script, Clock& clock, CallbackQueue& gameThread)
    : StandIn("second ads", std::move(script), clock, gameThread, 0.5) {}

void LocalSecondAdNetwork::Initialize(const std::string&, bool testMode, Listener* listener) {
    Note(std::string("Initialize test mode ") + (testMode ? "on" : "off"));
    if (!IsSupported() || script_.start == "fail") {
        Answer([listener] {
            if (listener) listener->OnInitializationFailed("INTERNAL_ERROR", "initialisation failed");
        });
        return;
    }
    Answer([this, listener] {
        initialized_ = true;
        if (listener) listener->OnInitializationComplete();
    });
}

void LocalSecondAdNetwork::Load(const std::string& placement) { Note("Load " + placement); }

void LocalSecondAdNetwork::Show(const std::string& placement, Listener* listener) {
    Note("Show " + placement);
    const std::string outcome = initialized_ ? Take(script_.outcomes, "completed") : "not_initialized";
    if (outcome == "not_initialized" || outcome == "show_fail") {
        const std::string error = outcome == "not_initialized" ? "NOT_INITIALIZED" : "NOT_READY";
        Answer([listener, placement, error] {
            if (listener) listener->OnShowFailure(placement, error);
        }, 0.1);
        return;
    }
    Answer([listener, placement] {
        if (listener) listener->OnShowStart(placement);
    }, 0.1);
    if (screens_) {
        screens_->ShowTestAd("Test ad: " + placement, kShowSeconds, true, [listener, placement](bool watched) {
            if (listener) listener->OnShowComplete(placement, watched ? CompletionState::COMPLETED : CompletionState::SKIPPED);
        });
        return;
    }
    const CompletionState state = outcome == "skipped" ? CompletionState::SKIPPED : CompletionState::COMPLETED;
    Answer([listener, placement, state] {
        if (listener) listener->OnShowComplete(placement, state);
    }, outcome == "skipped" ? kShowSeconds / 3 : kShowSeconds);
}

}  // namespace sv
