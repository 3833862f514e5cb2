// Meii's and Gordon's skills on the shipped templates and pools: where Meii's shot bursts and
// whom its field hurts, the end of her skill when she died during it, Gordon's heal by upgrade
// level, and the freezing box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayerTestSupport.h"
#include "core/CombatNames.h"
#include "core/PlayerPrefContext.h"
#include "core/StoreAccess.h"
#include "level/GameScreenManager.h"
#include "platform/Pools.h"
#include "platform/SpriteShape.h"
#include "player/BulletSkillMeii.h"
#include "player/ChangeWeapons.h"
#include "player/PlayerGordon.h"
#include "player/PlayerMeii.h"
#include "player/Skill1Meii.h"
#include "shell/StormvaleGame.h"

namespace sv {
namespace {

using Names = CombatNames;

// Stands in for an enemy or a boss box.
class SkillProbe : public Component {
public:
    std::string_view TypeName() const override { return "SkillProbe"; }
    // The table is a function-local static, built on first use and shared by all probes. What a
    // probe hears still lands in its own hits, because the handlers are member functions.
    const MessageTable& Messages() const override {
        static const MessageTable table{Answer<&SkillProbe::TakeDamage>("TakeDamage"),
                                        Answer<&SkillProbe::TakeFreezing>("TakeFreezing")};
        return table;
    }
    void TakeDamage(int d) { hits.push_back("TakeDamage " + std::to_string(d)); }
    // The time is kept in whole tenths of a second so that entries compare exactly as strings: 3.0
    // s becomes "TakeFreezing 30". Anything past the first decimal is dropped.
    void TakeFreezing(float s) { hits.push_back("TakeFreezing " + std::to_string(static_cast<int>(s * 10))); }
    std::vector<std::string> hits;
};

class PlayerSkills : public playertest::PlayerScene {
protected:
    // The pools can be configured only after the base set-up, which creates the engine. The
    // assertion on the text comes first because an empty optional must not be dereferenced.
    void SetUp() override {
        StormvaleGame();
        PlayerScene::SetUp();
        auto text = engine->resources().ReadText("Pools/level");
        ASSERT_TRUE(text.has_value());
        std::string error;
        ASSERT_TRUE(engine->pools().ConfigureFromJson(*text, error)) << error;
    }
    void TearDown() override {
        // The static pointer goes before the base class destroys the world, so it never points at
        // a manager that has gone with it.
        GameScreenManager::current = nullptr;
        PlayerScene::TearDown();
    }

    // The object is named from its tag and x only, so two things with the same tag and x share a
    // name. The returned probe belongs to the world.
    SkillProbe& Thing(std::string_view tag, Vec2 at, Vec2 size = {0.2f, 0.2f}) {
        GameObject& o = world().CreateObject(std::string(tag) + " at " + std::to_string(at.x));
        o.SetTag(std::string(tag));
        o.transform().SetPosition(at);
        o.AddComponent<BoxCollider2D>(size, Vec2{}, true);
        return o.AddComponent<SkillProbe>();
    }

    BulletSkillMeii& Shoot(Vec2 from) {
        GameObject* o = engine->pools().Spawn(Names::Pools::ObjectPool, Names::Templates::BulletSkillMeii, from, 0.0f);
        EXPECT_NE(o, nullptr);
        auto& b = *o->GetComponent<BulletSkillMeii>();
        b.startPosition = from;
        // This is not the number the enemies record. The point-blank test also shoots with 60 here
        // and expects hits of 10, the value of GameContext::DamageSkill.
        b.damage = 60;
        b.SetNeedUpdate();
        b.SetFlipBullet(false);
        return b;
    }
    int Out(std::string_view name) const { return engine->pools().CountSpawned(Names::Pools::ObjectPool, name); }
};

using Hits = std::vector<std::string>;

TEST_F(PlayerSkills, MeiiShotBurstsThreeUnitsOutAndItsFieldHurtsOnlyWhatIsInside) {
    GameContext::DamageSkill = 60.7f;  // delivered with the fraction dropped
    GameContext::SkillRadius = 1.0f;
    GameContext::SkillDuration = 3.0f;
    // With the burst at (3, 0) and a radius of 1, this one is 0.6 away, the boss box about 0.89
    // and the third 2.5. The untagged one is nearest of all at 0.3, so only its tag can spare it.
    SkillProbe& inside = Thing("Enemy", {3.6f, 0.0f});
    SkillProbe& boss = Thing("HealthBoneBoss", {2.6f, 0.8f});
    SkillProbe& beyond = Thing("Enemy", {5.5f, 0.0f});
    SkillProbe& other = Thing("Untagged", {3.0f, 0.3f});
    Shoot({0.0f, 0.0f});
    // Twenty frames are a third of a second: enough for the flight and the first tick, well short
    // of the second tick.
    Step(20);
    EXPECT_EQ(Out(Names::Templates::BulletSkillMeii), 0) << "the shot is back in the pool after its burst";
    EXPECT_EQ(Out(Names::Templates::EnergyOb), 1);
    // The field's picture covers its reach, rim on the edge: 1 unit out, 2 across.
    const GameObject* field = world().FindWithTag("PlayerBullet");
    ASSERT_NE(field, nullptr);
    ASSERT_NE(field->GetComponent<SpriteShape>(), nullptr);
    EXPECT_EQ(field->GetComponent<SpriteShape>()->size, (Vec2{2.0f, 2.0f}));
    EXPECT_EQ(inside.hits, Hits{"TakeDamage 60"}) << "one tick at once";
    EXPECT_EQ(boss.hits, Hits{"TakeDamage 60"});
    EXPECT_TRUE(beyond.hits.empty()) << "a field bursting at 3 units does not reach 5.5";
    EXPECT_TRUE(other.hits.empty());
    EXPECT_TRUE(errorLines.empty());

    // One tick a second while it lasts (3 s): at 0, 1 and 2 s, then the field is gone.
    Step(60 * 4);
    // A further tick at the very end, at 3 s, would make this 4.
    EXPECT_EQ(inside.hits.size(), 3u);
    EXPECT_EQ(Out(Names::Templates::EnergyOb), 0);
    EXPECT_EQ(Out(Names::Templates::EffectSkillMeii), 0);
}

TEST_F(PlayerSkills, MeiiShotBurstsAtOnceOnAnEnemyPointBlank) {
    GameContext::DamageSkill = 10.0f;
    GameContext::SkillRadius = 0.5f;
    GameContext::SkillDuration = 1.0f;
    SkillProbe& near = Thing("Enemy", {0.4f, 0.0f});
    // It lies short of the full 3 units, and a field of radius 0.5 bursting there would span 2.5
    // to 3.5 and touch it. A shot that passed through the first enemy would therefore show up
    // here.
    SkillProbe& past = Thing("Enemy", {2.5f, 0.0f});
    Shoot({0.0f, 0.0f});
    // A tenth of a second leaves time for the first tick only.
    Step(6);
    EXPECT_EQ(Out(Names::Templates::BulletSkillMeii), 0);
    EXPECT_EQ(near.hits, Hits{"TakeDamage 10"});
    EXPECT_TRUE(past.hits.empty()) << "the shot stopped at the first enemy";
}

TEST_F(PlayerSkills, MeiiSkillEndsCleanlyAliveAndAfterDyingDuringIt) {
    // Both runs share one engine and one set of statics, so each pass has to clear up after
    // itself. The floor of the first pass stays, and the second lays another on the same spot.
    for (const bool dies : {false, true}) {
        SCOPED_TRACE(dies ? "died during the skill" : "alive");
        SpawnStanding("Player Meii");
        ChangeWeapons& weapons = *player->GetComponent<ChangeWeapons>();
        Step(2);
        // Read before the skill starts, because the skill swaps the picture for sprSuperGun.
        const std::string gunPicture = weapons.shownPicture();
        player->GetComponent<PlayerMeii>()->ActiveSkill2();
        EXPECT_TRUE(GameContext::playingSkill);
        EXPECT_TRUE(GameContext::isShooting);
        EXPECT_FLOAT_EQ(world().timeScale(), 0.5f);
        // Death is flagged only once the skill is running, so the start is the same in both runs
        // and only the end differs.
        if (dies) GameContext::playerDie = true;
        // Forty frames are about 0.67 s of real time, but at half speed they would count as only
        // 0.33 s of scaled time.
        Step(40);
        EXPECT_FLOAT_EQ(world().timeScale(), 1.0f);
        EXPECT_FALSE(GameContext::playingSkill) << "the controls must not stay locked";
        EXPECT_FALSE(GameContext::isShooting);
        // Unlike the two flags above, this one is still set when the skill is over, in both runs.
        EXPECT_TRUE(GameContext::isDisableShooting);
        EXPECT_FALSE(player->FindChild("EffectHoldSkill2")->activeSelf());
        if (dies) EXPECT_EQ(weapons.shownPicture(), weapons.sprSuperGun) << "no re-equip once dead";
        else EXPECT_EQ(weapons.shownPicture(), gunPicture) << "the gun in hand comes back";
        world().Destroy(*player);
        Step(1);
        GameContext::RestoreStartValues();
    }
}

TEST_F(PlayerSkills, GordonHealsOnlyAboveSkillLevelFourAndIsImmuneEitherWay) {
    struct Case {
        int level;
        bool heals;
    };
    // Levels 4 and 5 are the two sides of the threshold.
    for (const Case c : {Case{0, false}, Case{4, false}, Case{5, true}}) {
        SCOPED_TRACE("skill level " + std::to_string(c.level));
        // The level must be in the store before the spawn, since the character is expected to hold
        // it as soon as it stands.
        StoreAccess::SetInt(PlayerPrefContext::NUMBER_SKILL_CHARACTER_GORDON_UPGRADE, c.level);
        SpawnStanding("Player Gordon");
        GameObject& levelObject = world().CreateObject("Level");
        // Switched off before the manager is added, so the manager is never active in this test.
        // Only playerTransform is filled in, and current is set by hand.
        levelObject.SetActive(false);
        GameScreenManager& level = levelObject.AddComponent<GameScreenManager>();
        level.playerTransform = player->handle();
        GameScreenManager::current = &level;

        PlayerGordon& gordon = *player->GetComponent<PlayerGordon>();
        EXPECT_EQ(gordon.maxSkillCharacterUpgrade, c.level);
        health().healPlayer = 10.0f;
        player->GetComponent<PlayerGordon>()->ActiveSkillNow();
        Step(1);
        EXPECT_TRUE(controller().isImmortal);
        // The heal is a fifth of the character's health with the fraction dropped: a health of 104
        // would give 20.8, so 20 points and a total of 30.
        const float expected = c.heals ? 10.0f + static_cast<float>(static_cast<int>(gordon.health * 0.2f)) : 10.0f;
        EXPECT_FLOAT_EQ(health().healPlayer, expected);

        // Cleared while the manager still exists, as the next lines destroy it.
        GameScreenManager::current = nullptr;
        world().Destroy(levelObject);
        world().Destroy(*player);
        Step(1);
        GameContext::RestoreStartValues();
    }
}

TEST_F(PlayerSkills, FreezingBoxFreezesTheFirstEnemyItTouchesThenShuts) {
    GameObject& boxObject = world().CreateObject("FreezeBox");
    boxObject.AddComponent<BoxCollider2D>(Vec2{1.0f, 1.0f}, Vec2{}, true);
    // The box works from the moment it is added; ActiveBox is needed only to open it again.
    Skill1Meii& box = boxObject.AddComponent<Skill1Meii>();
    // It sits in the middle of the box, yet neither gets frozen nor uses up the box's one freeze.
    SkillProbe& stranger = Thing("Untagged", {0.0f, 0.0f});
    Step(2);
    EXPECT_TRUE(stranger.hits.empty());
    SkillProbe& enemy = Thing("Enemy", {0.1f, 0.0f});
    Step(2);
    EXPECT_EQ(enemy.hits, Hits{"TakeFreezing 30"});
    SkillProbe& late = Thing("Enemy", {-0.1f, 0.0f});
    Step(2);
    EXPECT_TRUE(late.hits.empty()) << "the box shut after its first enemy";
    box.ActiveBox();
    Step(2);
    // Both enemies are still inside, so either may be the one chosen. The sum accepts both
    // outcomes: one freeze from before plus one new one.
    EXPECT_EQ(enemy.hits.size() + late.hits.size(), 2u) << "switched on again, it freezes one more enemy";
    EXPECT_TRUE(errorLines.empty());
}

}  // namespace
}  // namespace sv
