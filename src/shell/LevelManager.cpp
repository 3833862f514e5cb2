/*
 * Turns the highest level reached in the current mode into the look of one five-stage chapter map,
 * and a tapped stage into the level to play. CheckActiveMap copies the mode's maximum into
 * GameContext::currentMaxLevel, then opens or locks stage buttons through SetButton and opens the
 * map through ActiveLevel. SelectLevel tests the level against the mode's maximum again before it
 * writes GameContext::currentLevel and ScenesIndex::sceneIndex and shows the loadout panel.
 * Objects are looked up by name on each use, and a name that finds nothing is skipped.
 */
#include "shell/LevelManager.h"

#include "core/GameContext.h"
#include "core/ScenesIndex.h"
#include "core/ToastService.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Renderer.h"
#include "platform/UIWidgets.h"
#include "shell/HomeScreenManager.h"
#include "shell/ShellTexts.h"

namespace sv {

// The table is built on the first call and kept from then on. Each string is the name its method
// answers to, so it has to stay as it is when a method is renamed.
const MessageTable& LevelManager::Messages() const {
    static const MessageTable table{Answer<&LevelManager::SelectLevel>("SelectLevel"),
                                    Answer<&LevelManager::CheckActiveMap>("CheckActiveMap"),
                                    Answer<&LevelManager::ActiveLevel>("ActiveLevel"),
                                    Answer<&LevelManager::DisableLevel>("DisableLevel"),
                                    Answer<&LevelManager::SetImageMapHard>("SetImageMapHard"),
                                    Answer<&LevelManager::SetImageMapHell>("SetImageMapHell")};
    return table;
}

// locked_ is left out because ActiveLevel and DisableLevel set it at run time.
void LevelManager::Reflect(FieldVisitor& v) {
    v.Field("mapIndex", mapIndex);
    v.Field("imgMap", imgMap);
    v.Field("sprMapActive", sprMapActive);
    v.Field("sprMapDisable", sprMapDisable);
    v.Field("sprMapHard", sprMapHard);
    v.Field("sprMapHell", sprMapHell);
    v.Field("sprBtnSelectLevelActive", sprBtnSelectLevelActive);
    v.Field("sprBtnSelectLevelDisable", sprBtnSelectLevelDisable);
    v.Field("sprBtnSelectLevelBossActive", sprBtnSelectLevelBossActive);
    v.Field("sprBtnSelectLevelBossDisable", sprBtnSelectLevelBossDisable);
    v.Field("btn1", btn1);
    v.Field("btn2", btn2);
    v.Field("btn3", btn3);
    v.Field("btn4", btn4);
    v.Field("btn5", btn5);
    v.Field("objLock", objLock);
    v.Field("decors", decors);
    v.Field("numberLabel", numberLabel);
}

namespace {
// A child of this map wins over an object elsewhere in the world, so several maps can each own a
// "Lock" or "Map". The wider search includes inactive objects, since decors and locks are switched
// off here and must be found again. An empty name gives null, which callers take as nothing to do.
GameObject* Named(const GameObject& self, const std::string& name) {
    if (name.empty()) return nullptr;
    if (GameObject* child = self.FindChild(name)) return child;
    return self.world().FindIncludingInactive(name);
}
}  // namespace

// Reads the mode's own maximum, because currentMaxLevel follows a mode change only once
// CheckActiveMap has run.
bool LevelManager::Unlocked(int level) const {
    int max = 0;
    switch (GameContext::numHard) {
        case GameContext::NORMAL: max = GameContext::currentMaxLevelNormal; break;
        case GameContext::HARD: max = GameContext::currentMaxLevelHard; break;
        case GameContext::HELL: max = GameContext::currentMaxLevelHell; break;
        default: max = GameContext::currentMaxLevel; break;
    }
    // The floor of 1 keeps the first level open for a new player: with a maximum of 0, level 1
    // passes and level 2 does not.
    return level <= std::max(max, 1);
}

void LevelManager::SelectLevel(int level) {
    if (level > GameContext::MAX_LEVEL) {
        world().services().Get<ToastService>().ShowNotification(ShellTexts::Text(world(), ShellTexts::NEW_LEVEL_COMING_SOON));
        return;
    }
    // Locked stages are disabled on the map; a tap that reaches one anyway (a stale binding, a
    // script) must not start a level the player has not reached.
    if (level >= 1 && !Unlocked(level)) {
        Log::Info("level select: level " + std::to_string(level) + " is locked in this mode");
        return;
    }
    // A level below 1 leaves the scene and the current level as they were, but the loadout still
    // opens and the defeat count still returns to zero.
    if (level >= 1) {
        ScenesIndex::sceneIndex = ScenesIndex::OfLevel(level);
        GameContext::currentLevel = level;
    }
    if (HomeScreenManager* home = world().services().Find<HomeScreenManager>()) home->ShowPanelLoadout();
    GameContext::numberDefeat = 0;
}

void LevelManager::CheckActiveMap() {
    switch (GameContext::numHard) {
        case GameContext::NORMAL: GameContext::currentMaxLevel = GameContext::currentMaxLevelNormal; break;
        case GameContext::HARD: GameContext::currentMaxLevel = GameContext::currentMaxLevelHard; break;
        case GameContext::HELL: GameContext::currentMaxLevel = GameContext::currentMaxLevelHell; break;
        default: break;
    }
    // k is how many of this map's stages are open. With mapIndex 2 the first level is 6, so a
    // maximum of 8 gives k = 3: buttons 2 and 3 open, button 4 and the boss stay locked. At 10 or
    // more all are open. At 5 or less k is below 1 and this map is not touched, so locking it is
    // left to the caller. Button 1 is never changed here.
    const int k = GameContext::currentMaxLevel - FirstLevel() + 1;
    const std::string* middle[] = {&btn2, &btn3, &btn4};
    if (k >= 5) {
        ActiveLevel();
        for (const std::string* b : middle) ActiveButton(*b);
        ActiveButtonBoss(btn5);
    } else if (k >= 1) {
        ActiveLevel();
        for (int i = 0; i < 3; ++i) {
            if (i + 2 <= k) ActiveButton(*middle[i]);
            else DisableButton(*middle[i]);
        }
        DisableButtonBoss(btn5);
    } else if (mapIndex == 1) {
        ActiveLevel();
    }
}

// Empty art keeps the picture already shown, so a map with no picture for a mode does not go
// blank.
void LevelManager::SetMapArt(const std::string& art) {
    GameObject* o = Named(gameObject(), imgMap);
    if (UIImage* image = o ? o->GetComponent<UIImage>() : nullptr; image && !art.empty()) image->art = art;
}

void LevelManager::ActiveLevel() {
    locked_ = false;
    for (const std::string& d : decors) {
        if (GameObject* o = Named(gameObject(), d)) o->SetActive(true);
    }
    if (GameContext::numHard == GameContext::HARD) SetImageMapHard();
    else if (GameContext::numHard == GameContext::HELL) SetImageMapHell();
    else SetMapArt(sprMapActive);
    if (GameObject* lock = Named(gameObject(), objLock)) lock->SetActive(false);
}

// Stage buttons keep their state here, so a map that was open before may still have usable ones;
// SelectLevel's own check then refuses a level beyond the maximum.
void LevelManager::DisableLevel() {
    locked_ = true;
    for (const std::string& d : decors) {
        if (GameObject* o = Named(gameObject(), d)) o->SetActive(false);
    }
    SetMapArt(sprMapDisable);
    if (GameObject* lock = Named(gameObject(), objLock)) lock->SetActive(true);
}

void LevelManager::SetImageMapHard() { SetMapArt(sprMapHard); }
void LevelManager::SetImageMapHell() { SetMapArt(sprMapHell); }

void LevelManager::SetButton(const std::string& button, const std::string& art, bool usable) {
    GameObject* o = Named(gameObject(), button);
    if (!o) return;
    UIButton* b = o->GetComponent<UIButton>();
    if (b) b->interactable = usable;
    // An open node carries its stage number in the disc; a locked one shows its padlock alone.
    if (GameObject* number = o->FindChild(numberLabel)) number->SetActive(usable);
    // The picture at its own size: locked and open nodes may differ.
    Vec2 natural;
    Engine* e = Engine::Of(world());
    const bool sized = e && e->renderer().canvas().art().NaturalSize(art, natural);
    // A button that draws its own art gets the same picture in both slots, so turning interactable
    // off does not bring up a different one. Otherwise the picture belongs to an image on the same
    // object. Art whose natural size is unknown keeps the size already set.
    if (b && !b->art.empty()) {
        b->art = art;
        b->disabledArt = art;
        if (sized) b->size = natural;
    } else if (UIImage* image = o->GetComponent<UIImage>()) {
        image->art = art;
        if (sized) image->size = natural;
    }
}

void LevelManager::ActiveButton(const std::string& button) { SetButton(button, sprBtnSelectLevelActive, true); }
void LevelManager::DisableButton(const std::string& button) { SetButton(button, sprBtnSelectLevelDisable, false); }
void LevelManager::ActiveButtonBoss(const std::string& button) { SetButton(button, sprBtnSelectLevelBossActive, true); }
void LevelManager::DisableButtonBoss(const std::string& button) {
    SetButton(button, sprBtnSelectLevelBossDisable, false);
}

}  // namespace sv
