/*
 * Plays the title music and leaves for home on the first start press, which can come as a UI
 * operation or as a message; both end in LoadScenesHome. Later presses do nothing, since leaving_
 * is not reset.
 */
#include "shell/SplashScreen.h"

#include "core/MusicPlayer.h"
#include "core/ScenesIndex.h"
#include "platform/Engine.h"
#include "platform/UIOperations.h"
#include "shell/AudioClips.h"
#include "shell/LoadingManager.h"

namespace sv {

const MessageTable& SplashScreen::Messages() const {
    static const MessageTable table{Answer<&SplashScreen::LoadScenesHome>("LoadScenesHome")};
    return table;
}

void SplashScreen::Awake() {
    world().services().Get<UIOperations>().Register("LoadScenesHome", [this] { LoadScenesHome(); }, this);
}

void SplashScreen::OnDestroy() { world().services().Get<UIOperations>().UnregisterAll(this); }

void SplashScreen::Start() {
    if (MusicPlayer* music = world().services().Find<MusicPlayer>()) {
        music->SetClip(AudioClips::current() ? AudioClips::current()->musicStartScreen : "musicStartScreen");
        music->PlayMusic();
    }
}

void SplashScreen::LoadScenesHome() {
    if (leaving_) return;
    leaving_ = true;
    // Set before the load, so the destination is known by the time the loading scene starts.
    ScenesIndex::sceneIndex = ScenesIndex::HOME;
    if (Engine* e = Engine::Of(world())) e->scenes().Load(LoadingManager::kSceneName);
}

}  // namespace sv
