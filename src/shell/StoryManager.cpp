/*
 * Plays a sequence of captions over comic panels, then loads the splash scene. Awake decides from
 * a stored preference whether the story runs, Start launches the Captions coroutine, and that
 * calls ShowText for each caption, which ends in PlayCaptionIn for the fade. The skip action, the
 * end of the captions and an already seen story leave through Skip, where leaving_ lets the first
 * request win.
 */
#include "shell/StoryManager.h"

#include "core/MusicPlayer.h"
#include "core/PlayerPrefContext.h"
#include "core/StoreAccess.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/TextTable.h"
#include "platform/UIOperations.h"
#include "platform/UIWidgets.h"
#include "shell/AnimatedTextDisplay.h"
#include "shell/AudioClips.h"
#include "shell/SplashScreen.h"

namespace sv {

const MessageTable& StoryManager::Messages() const {
    static const MessageTable table{Answer<&StoryManager::Skip>("Skip"), Answer<&StoryManager::ShowSkip>("ShowSkip")};
    return table;
}

void StoryManager::Reflect(FieldVisitor& v) {
    v.Field("_displayText", _displayText);
    v.Field("btnSkip", btnSkip);
    v.Field("skeletonComic", skeletonComic);
    v.Field("skeletonComic2", skeletonComic2);
    v.Field("textDisplay", textDisplay);
    v.Field("arrText", arrText);
    v.Field("leaveAfterLastCaption", leaveAfterLastCaption);
    v.Field("skipAfterSeconds", skipAfterSeconds);
}

// Indexes 0 to 7 have a wait and anything else gives 0. Nine captions need just eight waits,
// because Captions breaks off before waiting on the last.
float StoryManager::WaitAfterCaption(int caption) {
    static constexpr float waits[] = {5.0f, 5.0f, 5.0f, 6.7f, 2.5f, 2.5f, 3.3f, 5.0f};
    return caption >= 0 && caption < 8 ? waits[caption] : 0.0f;
}

void StoryManager::Awake() {
    world().services().Get<UIOperations>().Register("Skip", [this] { Skip(); }, this);
    if (StoreAccess::GetString(PlayerPrefContext::STORY_GAME).empty()) {
        // Written when the story begins, not when it ends, so a story closed halfway still counts
        // as seen.
        StoreAccess::SetString(PlayerPrefContext::STORY_GAME, "story");
        Invoke("ShowSkip", skipAfterSeconds);
    } else {
        Skip();
    }
}

void StoryManager::Start() {
    // Awake may already have called Skip; without this check music and captions would start in a
    // scene being left.
    if (leaving_) return;
    if (GameObject* comic = world().FindIncludingInactive(skeletonComic)) comic->SetActive(true);
    if (MusicPlayer* music = world().services().Find<MusicPlayer>()) music->PlayClip(AudioClips::current() ? AudioClips::current()->musicIntro : "musicIntro");
    StartRoutine("Captions", Captions());
}

void StoryManager::ShowSkip() {
    if (GameObject* skip = world().FindIncludingInactive(btnSkip)) skip->SetActive(true);
}

void StoryManager::Skip() {
    if (leaving_) return;
    // Set before the load, so a press during the last caption's delay and the later Skip from
    // Captions load the scene once.
    leaving_ = true;
    if (Engine* e = Engine::Of(world())) e->scenes().Load(SplashScreen::kSceneName);
}

// The registered action captures this, so it must not outlive the component.
void StoryManager::OnDestroy() { world().services().Get<UIOperations>().UnregisterAll(this); }

void StoryManager::ShowText(const std::string& textId) {
    const std::string text = world().services().Get<TextTable>().Get(textId);
    GameObject* box = world().FindIncludingInactive(_displayText);
    if (!box || !box->GetComponent<UILabel>()) {
        Log::Error("_displayText is missing");
    } else if (GameObject* typer = textDisplay.empty() ? box : world().FindIncludingInactive(textDisplay);
               typer && typer->GetComponent<AnimatedTextDisplay>()) {
        typer->GetComponent<AnimatedTextDisplay>()->DisplayText(text);
    } else {
        box->GetComponent<UILabel>()->SetText(text);
    }
    Log::Info("story: " + text);
    PlayCaptionIn();
}

// Each caption fades in as it starts ("STORY"), so a new line reads as a new beat of the story.
void StoryManager::PlayCaptionIn() {
    Engine* e = Engine::Of(world());
    GameObject* box = world().FindIncludingInactive(_displayText);
    if (!e || !box || !box->GetComponent<UILabel>()) return;
    // One tween serves the captions: the first builds it and later ones rerun it by group name, so
    // fades don't pile up in the group.
    if (!captionTweenMade_) {
        captionTweenMade_ = true;
        ObjectHandle handle = box->handle();
        TweenOptions fade;
        fade.ease = Ease::OutQuad;
        fade.group = "STORY";
        // The tween keeps a handle and looks the label up at each step, since the caption object
        // may be gone by then.
        e->tweens().Value(0.0f, 1.0f, kCaptionFadeSeconds, [handle](float a) {
            GameObject* b = handle.Get();
            if (auto* label = b ? b->GetComponent<UILabel>() : nullptr) label->color.a = a;
        }, fade, box);
    }
    e->tweens().Restart("STORY");
    e->tweens().Play("STORY");
}

Routine StoryManager::Captions() {
    for (int i = 0; i < static_cast<int>(arrText.size()); ++i) {
        ShowText(arrText[static_cast<std::size_t>(i)]);
        // The sixth caption brings in the second comic, 5 + 5 + 5 + 6.7 + 2.5 = 24.2 seconds after
        // the first caption.
        if (i == 5) {
            if (GameObject* comic = world().FindIncludingInactive(skeletonComic2)) comic->SetActive(true);
        }
        if (i + 1 >= static_cast<int>(arrText.size())) break;
        co_await WaitSeconds(WaitAfterCaption(i));
    }
    // The last caption ends the story; a player who watched it all goes on to the title.
    if (leaveAfterLastCaption > 0.0f) {
        co_await WaitSeconds(leaveAfterLastCaption);
        Skip();
    }
}

}  // namespace sv
