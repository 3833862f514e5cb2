#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"

namespace sv {

class GameScreenManager;
class PuppetAnimation;

// The end-of-level dialog: the victory and the defeat dialog are two of these. It shows the
// run's figures line by line, the rank badge, the coin count-up (run by the level controller)
// with the doubling badge when the double-coin reward is active, and then its buttons.
//
// Its parts are children found by path from the dialog's object; any may be missing.
class DialogVictory : public Component {
public:
    enum class Rank : int { A = 0, B = 1, C = 2, D = 3, F = 4, S = 5, SS = 6 };

    std::string_view TypeName() const override { return "DialogVictory"; }
    void Reflect(FieldVisitor& v) override;
    const MessageTable& Messages() const override;
    void Preload() override;
    void Awake() override;
    void OnDestroy() override;

    // The rank table: the rank and coin factor of a victory's score; false above 10.
    static bool RankForScore(float score, Rank& rank, float& coinFactor);
    static const char* RankName(Rank rank);
    // The rank the last shown end dialog gave ("SS" .. "D", "F" for a defeat), or null while
    // none has been given in this level scene; tools read it off a finished run.
    static inline const char* lastRankName = nullptr;

    // The reveal sequence, on game time.
    void ShowVictoryInfo();
    void HideDialogVictory();
    // Health lost (percent), enemies killed, the mode factor and the coins collected.
    void SetTextInfoGame(float percentHPLost, int totalEnemyDieInStage, float difficultyBonus, int coinCollected);
    void SetRank(Rank r);
    void ShowButton();
    void HideButton();
    void SetAnimation(const std::string& name, bool loop);
    void SetAnimationRankVictory(const std::string& start, const std::string& loop, float t);
    void ShowAnimRank();
    // The banner's stars the rank earned: three for SS and S, two for A and B, one for C and D,
    // none for a defeat; the others are shown grey.
    static int StarsOf(Rank rank);
    void ShowStars();
    void ShowAnimRankExit();
    // The coin figure the count-up runs on.
    void SetCoinText(int coins);
    // How long the run took, as the level timer shows it.
    void SetTimeText(float seconds);
    bool revealing() const;

    // Animation names of the dialog's skeleton.
    // Off on the practice range: its rank reports no achievement and its end pays no bonus.
    bool countsForProgress = true;
    std::string animWinStart = "winStart";
    std::string animWinLoop = "winLoop";
    std::string animWinExit = "winExit";
    // Start, loop and exit of the rank badge, per rank.
    std::string rankAStart = "rankAStart", rankALoop = "rankALoop", rankAExit = "rankAExit";
    std::string rankBStart = "rankBStart", rankBLoop = "rankBLoop", rankBExit = "rankBExit";
    std::string rankCStart = "rankCStart", rankCLoop = "rankCLoop", rankCExit = "rankCExit";
    std::string rankDStart = "rankDStart", rankDLoop = "rankDLoop", rankDExit = "rankDExit";
    std::string rankFStart = "rankFStart", rankFLoop = "rankFLoop", rankFExit = "rankFExit";
    std::string rankSStart = "rankSStart", rankSLoop = "rankSLoop", rankSExit = "rankSExit";
    std::string rankSSStart = "rankSSStart", rankSSLoop = "rankSSLoop", rankSSExit = "rankSSExit";
    std::string x2CoinShow = "start";
    std::string x2CoinHide = "end";
    std::string eventShowComplete = "showComplete";
    std::string eventHideComplete = "hideComplete";
    // The tween group that brings the dialog's box in (and, backwards, out).
    std::string tweenShow = "VICTORY";

    // Child paths.
    std::string btnContinue = "Box/BtnContinue";
    std::string btnReplay = "Box/BtnReplay";
    std::string btnHome = "Box/BtnHome";
    std::string btnUpgrade = "Box/BtnUpgrade";
    std::string warningUpgrade = "Box/BtnUpgrade/Warning";
    std::vector<std::string> arrText = {"Box/InfoHealth", "Box/InfoEnemy", "Box/InfoMode", "Box/InfoCoin"};
    std::string textHealthLost = "Box/InfoHealth/Value";
    std::string textEnemyKill = "Box/InfoEnemy/Value";
    std::string textModeBonus = "Box/InfoMode/Value";
    std::string textCoin = "Box/InfoCoin/Value";
    std::string textTime = "Box/InfoTime/Value";
    std::string skeletonDialog = "Banner";
    std::string skeletonRank = "Box/Rank";
    std::string skeletonX2 = "Box/X2Badge";
    // The banner's star slots, left to right, and the pictures of an earned and a missed star.
    std::vector<std::string> starSlots = {"starLeft", "starCenter", "starRight"};
    std::string starEarned = "starWin", starMissed = "starLose";

    Rank rank = Rank::D;
    std::string currentAnimation;

private:
    Routine Reveal();
    GameObject* Part(const std::string& path) const;
    void Shown(const std::string& path, bool shown) const;
    void SetLabel(const std::string& path, const std::string& text) const;
    PuppetAnimation* Skeleton(const std::string& path) const;
    const std::string& StartOf(Rank r) const;
    const std::string& LoopOf(Rank r) const;
    const std::string& ExitOf(Rank r) const;
    void Finish();

    int dialogListener_ = 0;
    bool x2Shown_ = false;
};

}  // namespace sv
