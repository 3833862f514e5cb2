#pragma once
#include <string>
#include <string_view>

#include "platform/Component.h"

namespace sv {

// The clip bank every scene takes its music and effect clips from: each field names one of the
// synthesized clips in Resources/Sounds/ (the file's name without ".json"), so a scene can be
// given other clips without code. One per program, kept across scene loads; the first wins.
class AudioClips : public Component {
public:
    static constexpr std::string_view kServiceName = "audio clips";
    static inline AudioClips* _instance = nullptr;
    static AudioClips* current() { return _instance; }

    std::string_view TypeName() const override { return "AudioClips"; }
    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    // The clip a field names ("musicHome" → its clip), or empty for a field that does not exist.
    const std::string* Clip(std::string_view field) const;

    // Music.
    std::string musicHome = "musicHome", musicStartScreen = "musicStartScreen", musicStage1 = "musicStage1",
                musicStage1Boss = "musicStage1Boss", musicStage2 = "musicStage2", musicStage2Boss = "musicStage2Boss",
                musicStage3 = "musicStage3", musicStage3Boss = "musicStage3Boss", musicIntro = "musicIntro";
    // Interface.
    std::string btnAccept = "btnAccept", btnCancel = "btnCancel", btnMapSwipe = "btnMapSwipe",
                btnScreenSwitch = "btnScreenSwitch", upgradeSucces = "upgradeSucces", victory = "victory",
                defeat = "defeat";
    // Weapons.
    std::string gunM = "gunM", gunS = "gunS", gunF = "gunF", gunC = "gunC", gunL = "gunL", gunH = "gunH",
                weapondSwitch = "weapondSwitch", weapondOutOffArmor = "weapondOutOffArmor", cHit = "cHit",
                grenadeHit = "grenadeHit";
    // Enemies.
    std::string enemyDie = "enemyDie", bomberShieldHit = "bomberShieldHit", normalMechanicDead = "normalMechanicDead",
                creatureDead = "creatureDead";
    // Bosses.
    std::string hhIntro = "hhIntro", hhStorm = "hhStorm", hhMegaflare = "hhMegaflare", hhSwipe = "hhSwipe",
                hhCanon = "hhCanon", hhDead = "hhDead", sqIntro = "sqIntro", sqMove = "sqMove",
                sqWeaponSwitch = "sqWeaponSwitch", sqShoot = "sqShoot", sqLazer = "sqLazer", sqBirth = "sqBirth",
                sqDead = "sqDead", kcIntro = "kcIntro", kcSpit = "kcSpit", kcSlam = "kcSlam", kcRush = "kcRush";
    // Shown 3 s of real time after the bank is made (the first scene's hand-over); empty for none.
    std::string _realSplash;
    static constexpr double kSplashSeconds = 3.0;

private:
    // Every clip field by name, for Reflect and Clip alike.
    template <class F>
    void EachClip(F&& f);
    bool plugged_ = false;
};

}  // namespace sv
