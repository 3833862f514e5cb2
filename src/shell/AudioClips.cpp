/*
 * Keeps one table that pairs clip field names with the strings behind them, and runs both
 * reflection and lookup by name over it. The first bank to awake claims the static instance,
 * survives scene loads and registers itself as a service, while a later one destroys its own
 * object. The bank that stays may also switch on one object after a delay.
 */
#include "shell/AudioClips.h"

#include "platform/GameObject.h"
#include "platform/World.h"

namespace sv {

template <class F>
void AudioClips::EachClip(F&& f) {
    // A new clip field needs its pair here, or neither Reflect nor Clip will see it.
    for (auto& [name, clip] : std::initializer_list<std::pair<const char*, std::string*>>{
             {"musicHome", &musicHome}, {"musicStartScreen", &musicStartScreen}, {"musicStage1", &musicStage1},
             {"musicStage1Boss", &musicStage1Boss}, {"musicStage2", &musicStage2},
             {"musicStage2Boss", &musicStage2Boss}, {"musicStage3", &musicStage3},
             {"musicStage3Boss", &musicStage3Boss}, {"musicIntro", &musicIntro}, {"btnAccept", &btnAccept},
             {"btnCancel", &btnCancel}, {"btnMapSwipe", &btnMapSwipe}, {"btnScreenSwitch", &btnScreenSwitch},
             {"upgradeSucces", &upgradeSucces}, {"victory", &victory}, {"defeat", &defeat}, {"gunM", &gunM},
             {"gunS", &gunS}, {"gunF", &gunF}, {"gunC", &gunC}, {"gunL", &gunL}, {"gunH", &gunH},
             {"weapondSwitch", &weapondSwitch}, {"weapondOutOffArmor", &weapondOutOffArmor}, {"cHit", &cHit},
             {"grenadeHit", &grenadeHit}, {"enemyDie", &enemyDie}, {"bomberShieldHit", &bomberShieldHit},
             {"normalMechanicDead", &normalMechanicDead}, {"creatureDead", &creatureDead}, {"hhIntro", &hhIntro},
             {"hhStorm", &hhStorm}, {"hhMegaflare", &hhMegaflare}, {"hhSwipe", &hhSwipe}, {"hhCanon", &hhCanon},
             {"hhDead", &hhDead}, {"sqIntro", &sqIntro}, {"sqMove", &sqMove}, {"sqWeaponSwitch", &sqWeaponSwitch},
             {"sqShoot", &sqShoot}, {"sqLazer", &sqLazer}, {"sqBirth", &sqBirth}, {"sqDead", &sqDead},
             {"kcIntro", &kcIntro}, {"kcSpit", &kcSpit}, {"kcSlam", &kcSlam}, {"kcRush", &kcRush}}) {
        f(name, *clip);
    }
}

void AudioClips::Reflect(FieldVisitor& v) {
    EachClip([&v](const char* name, std::string& clip) { v.Field(name, clip); });
    v.Field("_realSplash", _realSplash);
}

const std::string* AudioClips::Clip(std::string_view field) const {
    const std::string* found = nullptr;
    // The cast only lets a const method walk the shared table: nothing is written, just an address
    // taken. A name outside the table, _realSplash included, leaves found null.
    const_cast<AudioClips*>(this)->EachClip([&](const char* name, std::string& clip) {
        if (!found && field == name) found = &clip;
    });
    return found;
}

void AudioClips::Awake() {
    if (_instance && _instance != this) {
        // A duplicate returns before plugged_ is set, so its OnDestroy leaves the first bank
        // registered.
        world().Destroy(gameObject());
        return;
    }
    _instance = this;
    plugged_ = true;
    world().DontDestroyOnLoad(gameObject());
    world().services().Register<AudioClips>(*this, ServiceLifetime::Program);
    world().SetTimeScale(1.0f);
    if (_realSplash.empty()) return;
    // The bank comes in as a parameter, not a capture: the lambda is a temporary, and its captures
    // would be gone when the routine resumes after the wait.
    StartRoutine("RealSplash", [](AudioClips& self) -> Routine {
        co_await WaitRealSeconds(kSplashSeconds);
        if (GameObject* o = self.world().FindIncludingInactive(self._realSplash)) o->SetActive(true);
    }(*this));
}

void AudioClips::OnDestroy() {
    if (!plugged_) return;
    world().services().Unregister<AudioClips>(*this);
    if (_instance == this) _instance = nullptr;
}

}  // namespace sv
