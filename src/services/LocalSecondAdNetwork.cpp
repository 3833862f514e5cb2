/*
 * Plays the second ad network from a script, reporting to the listener through delayed answers.
 * Show works only after the answer to Initialize has arrived, and it ends in either a failure or a
 * start followed by one completion. The listener is held as a bare pointer, so it must live until
 * the last answer has run.
 */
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
        // Set when the answer arrives and not when Initialize is called, so a Show made in between
        // fails with NOT_INITIALIZED.
        initialized_ = true;
        if (listener) listener->OnInitializationComplete();
    });
}

// Only noted: Show does not check whether a placement was loaded.
void LocalSecondAdNetwork::Load(const std::string& placement) { Note("Load " + placement); }

void LocalSecondAdNetwork::Show(const std::string& placement, Listener* listener) {
    Note("Show " + placement);
    // Before initialisation the script is not asked, so its outcomes are left for later showings.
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
    StandInScreens* screens = screens_;
    auto complete = [listener, placement, screens](CompletionState state) {
        // Hidden before the listener hears of it, so an ad started from OnShowComplete stays on
        // screen.
        if (screens) screens->HideTestAd();
        if (listener) listener->OnShowComplete(placement, state);
    };
    if (screens && screens->Interactive()) {
        screens->ShowTestAd("Test ad: " + placement, kShowSeconds, true, [complete](bool watched) {
            // Here the viewer decides, and a scripted "skipped" or "completed" has no effect.
            complete(watched ? CompletionState::COMPLETED : CompletionState::SKIPPED);
        });
        return;
    }
    if (screens) screens->ShowTestAd("Test ad: " + placement, kShowSeconds, true, {});
    const CompletionState state = outcome == "skipped" ? CompletionState::SKIPPED : CompletionState::COMPLETED;
    // A skipped ad ends after a third of the time. Any outcome other than the failures and
    // "skipped" counts as completed.
    Answer([complete, state] { complete(state); }, outcome == "skipped" ? kShowSeconds / 3 : kShowSeconds);
}

}  // namespace sv
