// The level's side of a boss fight: the gun switch lets the boss show through it while the fight
// lasts, and is as the layout drew it once the boss is down.
#include <gtest/gtest.h>

#include "enemies/BossStage.h"
#include "level/BossStageLink.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "platform/UILabel.h"

namespace sv {
namespace {

TEST(BossStageLinkTest, TheGunSwitchFadesForTheFightOnceAndComesBackAsItWas) {
    Log::SetStderrEnabled(false);
    Engine::Options o;
    o.resourcesDir = STORMVALE_RESOURCES;
    Engine engine(o);
    World& world = engine.world();
    GameObject& button = world.CreateObject(BossStageLink::kSwitchGun);
    auto& ui = button.AddComponent<UIButton>();
    ui.normalColor = {0.2f, 0.2f, 0.3f, 0.9f};
    GameObject& icon = world.CreateObject("Icon", &button);
    auto& image = icon.AddComponent<UIImage>();
    image.color = {1.0f, 1.0f, 1.0f, 1.0f};
    GameObject& text = world.CreateObject("TextBullet", &icon);
    auto& label = text.AddComponent<UILabel>();
    label.color = {1.0f, 0.8f, 0.2f, 1.0f};
    auto& link = world.CreateObject("Level").AddComponent<BossStageLink>();
    BossStage& stage = world.services().Get<BossStage>();

    const float k = BossStageLink::kFightOpacity;
    for (int times : {1, 2}) {  // a second call does not fade it further
        for (int i = 0; i < times; ++i) stage.SetBossFight(true);
        EXPECT_FLOAT_EQ(ui.normalColor.a, 0.9f * k) << times;
        EXPECT_FLOAT_EQ(image.color.a, k) << times;
        EXPECT_FLOAT_EQ(label.color.a, k) << times;
        label.color.r = 0.5f;  // a tint given during the fight is kept
        for (int i = 0; i < times; ++i) stage.SetBossFight(false);
        EXPECT_FLOAT_EQ(ui.normalColor.a, 0.9f) << times;
        EXPECT_FLOAT_EQ(image.color.a, 1.0f) << times;
        EXPECT_FLOAT_EQ(label.color.a, 1.0f) << times;
        EXPECT_FLOAT_EQ(label.color.r, 0.5f) << times;
    }
    (void)link;
    Log::SetStderrEnabled(true);
}

}  // namespace
}  // namespace sv
