#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"

namespace sv {

class UIButton;
class UIImage;

// One chapter map of the level select: which of its five stages can be picked in the current
// mode, how the map looks in that mode, and the hand-over of a picked stage to the loadout.
class LevelManager : public Component {
public:
    std::string_view TypeName() const override { return "LevelManager"; }
    const MessageTable& Messages() const override;
    void Reflect(FieldVisitor& v) override;

    // Each stage button's level number, through the home screen's "SelectLevel".
    void SelectLevel(int level);

    // The map's state for the current mode's maximum level; the home screen runs it on all
    // three maps after every mode change and then locks the chapters beyond the maximum.
    void CheckActiveMap();
    void ActiveLevel();
    void DisableLevel();
    void ActiveButton(const std::string& button);
    void DisableButton(const std::string& button);
    void ActiveButtonBoss(const std::string& button);
    void DisableButtonBoss(const std::string& button);
    void SetImageMapHard();
    void SetImageMapHell();

    // The chapter's first level: 1, 6 or 11.
    int FirstLevel() const { return 5 * (mapIndex - 1) + 1; }
    bool locked() const { return locked_; }

    int mapIndex = 1;
    // Object names and art ids (scene data).
    std::string imgMap = "Map";
    std::string sprMapActive, sprMapDisable, sprMapHard, sprMapHell;
    std::string sprBtnSelectLevelActive = "UI/node_open";
    std::string sprBtnSelectLevelDisable = "UI/node_locked";
    std::string sprBtnSelectLevelBossActive = "UI/node_boss_open";
    std::string sprBtnSelectLevelBossDisable = "UI/node_boss_locked";
    std::string btn1, btn2, btn3, btn4, btn5;
    std::string objLock = "Lock";
    std::vector<std::string> decors;
    // The child of a stage button that shows its number while it can be picked.
    std::string numberLabel = "Number";

private:
    void SetButton(const std::string& button, const std::string& art, bool usable);
    void SetMapArt(const std::string& art);
    bool Unlocked(int level) const;

    bool locked_ = false;
};

}  // namespace sv
