// The bot's choices in the situations a level puts it in.
#include <gtest/gtest.h>

#include "shell/AutoPlayer.h"

namespace sv {
namespace {

using View = AutoPlayer::View;

TEST(AutoPlayerTest, ChoosesLikeAPlayerWouldInEachSituation) {
    // One situation and the whole decision expected for it. All five outputs are compared, so a
    // case also fails when the bot does something extra.
    struct Case {
        const char* what;
        View view;
        float move;
        bool jump, fire, grenade, heal;
    };
    // Standing on the ground with everything else at the view's defaults. Each situation below
    // changes only the fields that matter to it.
    auto base = [] {
        View v;
        v.grounded = true;
        return v;
    };
    View wall = base(); wall.wallAhead = true;
    View pit = base(); pit.pitAhead = true;
    // Being off the ground is the only difference from the pit case: the bot must jump again in
    // mid-air.
    View overPit = base(); overPit.grounded = false; overPit.pitAhead = true;
    View bullet = base(); bullet.bulletNear = true;
    // Distances are signed, with positive to the right, so the same walker at -1.2 is behind a bot
    // that runs right.
    View walkerAhead = base(); walkerAhead.enemyOnScreen = true; walkerAhead.nearestEnemyDx = 1.2f;
    walkerAhead.nearestIsLow = true;
    View walkerBehind = walkerAhead; walkerBehind.nearestEnemyDx = -1.2f;
    View walkerNear = walkerAhead; walkerNear.nearestEnemyDx = 2.5f;
    // The enemy is on the right, so backing off means going left; the boundary on that side takes
    // the retreat away.
    View walkerNearWallBehind = walkerNear; walkerNearWallBehind.boundaryLeft = true;
    View gunnerClose = base(); gunnerClose.enemyOnScreen = true; gunnerClose.nearestEnemyDx = 1.0f;
    View gunnerCloseWallBehind = gunnerClose; gunnerCloseWallBehind.boundaryLeft = true;
    View meleeAtReach = base(); meleeAtReach.enemyOnScreen = true; meleeAtReach.nearestEnemyDx = 2.2f;
    View bossAtReach = meleeAtReach; bossAtReach.nearestIsBoss = true;
    View gunnerInRange = base(); gunnerInRange.enemyOnScreen = true; gunnerInRange.nearestEnemyDx = 5.0f;
    View gunnerFar = gunnerInRange; gunnerFar.nearestEnemyDx = -8.0f;
    View arenaEdge = base(); arenaEdge.boundaryRight = true;
    View crowd = base(); crowd.enemyOnScreen = true; crowd.nearestEnemyDx = 4.0f; crowd.enemiesNear = 3;
    crowd.grenades = 2;
    View crowdNoGrenades = crowd; crowdNoGrenades.grenades = 0;
    View hurt = base(); hurt.healthShare = 0.3f; hurt.potions = 1;
    View hurtNoPotion = hurt; hurtNoPotion.potions = 0;
    View exitLeft = base(); exitLeft.exitVisible = true; exitLeft.exitDx = -3.0f;
    // The distances pin the order of the choices. A low enemy is hopped over at 1.2 but backed
    // away from at 2.5. One that is not low makes the bot step back at 1.0 and 2.2, stand at 5.0
    // and give chase at 8. The boss uses the same 2.2 as the melee enemy, so the difference
    // between them comes from the boss flag alone. The crowd differs only in its grenades, and the
    // hurt pair only in its potions.
    const Case cases[] = {
        {"open ground: run right", base(), 1.0f, false, false, false, false},
        {"a wall: jump it", wall, 1.0f, true, false, false, false},
        {"a pit: jump it", pit, 1.0f, true, false, false, false},
        {"over a pit: the second jump", overPit, 1.0f, true, false, false, false},
        {"a bullet coming: jump", bullet, 1.0f, true, false, false, false},
        {"a walker in the way: shoot and hop over", walkerAhead, 1.0f, true, true, false, false},
        {"a walker behind: shoot, get away from it", walkerBehind, 1.0f, false, true, false, false},
        {"a walker coming: back off while shooting", walkerNear, -1.0f, false, true, false, false},
        {"a walker coming, a wall behind: stand and shoot", walkerNearWallBehind, 0.0f, false, true, false, false},
        {"a gunner on top of it: step back", gunnerClose, -1.0f, false, true, false, false},
        {"a gunner on top of it, a wall behind: over it", gunnerCloseWallBehind, 1.0f, true, true, false, false},
        {"a melee enemy just inside its reach: step back", meleeAtReach, -1.0f, false, true, false, false},
        {"a boss as near: hold the ground", bossAtReach, 0.0f, false, true, false, false},
        {"a gunner in range: stand and shoot", gunnerInRange, 0.0f, false, true, false, false},
        {"a gunner far behind: go and get it", gunnerFar, -1.0f, false, true, false, false},
        {"an arena wall ahead: wait for the way to open", arenaEdge, 0.0f, false, false, false, false},
        {"a crowd: a grenade", crowd, 0.0f, false, true, true, false},
        {"a crowd, no grenades left", crowdNoGrenades, 0.0f, false, true, false, false},
        {"low health: a potion", hurt, 1.0f, false, false, false, true},
        {"low health, no potion", hurtNoPotion, 1.0f, false, false, false, false},
        {"the exit behind: turn to it", exitLeft, -1.0f, false, false, false, false},
    };
    for (const Case& c : cases) {
        // Starts afresh for each case; a jump remembered from the case before would suppress the
        // one expected here.
        bool held = false;
        const AutoPlayer::Decision d = AutoPlayer::Decide(c.view, held);
        EXPECT_EQ(d.move, c.move) << c.what;
        EXPECT_EQ(d.jump, c.jump) << c.what;
        EXPECT_EQ(d.fire, c.fire) << c.what;
        EXPECT_EQ(d.grenade, c.grenade) << c.what;
        EXPECT_EQ(d.heal, c.heal) << c.what;
    }
}

TEST(AutoPlayerTest, AJumpIsAPressThatComesUpBeforeTheNext) {
    View v;
    v.grounded = true;
    v.wallAhead = true;
    // Decide reads and updates this flag through the reference, so it has to live across the
    // calls. The view stays the same throughout, which means the alternation of press, release and
    // press can only come from the flag.
    bool held = false;
    EXPECT_TRUE(AutoPlayer::Decide(v, held).jump);
    EXPECT_FALSE(AutoPlayer::Decide(v, held).jump) << "the button comes up for a frame";
    EXPECT_TRUE(AutoPlayer::Decide(v, held).jump);
}

}  // namespace
}  // namespace sv
