#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"

namespace sv {

// The story shown on the very first launch: comic panels and nine captions, each held for its
// own time, with a skip button that appears after three seconds. Any later launch goes straight
// to the title.
class StoryManager : public Component {
public:
    static constexpr const char* kSceneName = "Story";

    std::string_view TypeName() const override { return "StoryManager"; }
    const MessageTable& Messages() const override;
    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Skip();
    void ShowSkip();
    // Shows the caption of a text id.
    void ShowText(const std::string& textId);

    // Seconds each caption stays before the next.
    static float WaitAfterCaption(int caption);

    // Object names and the captions (scene data).
    std::string _displayText = "Caption";
    std::string btnSkip = "BtnSkip";
    std::string skeletonComic = "Comic1", skeletonComic2 = "Comic2";
    std::string textDisplay;
    std::vector<std::string> arrText;  // text ids of the captions, in order
    // Seconds after the last caption before the title comes by itself; 0 waits for the skip.
    float leaveAfterLastCaption = 6.0f;
    float skipAfterSeconds = 3.0f;

    static constexpr float kCaptionFadeSeconds = 0.4f;

private:
    Routine Captions();
    void PlayCaptionIn();
    bool leaving_ = false;
    bool captionTweenMade_ = false;
};

}  // namespace sv
