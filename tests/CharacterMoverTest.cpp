// The character mover in tiny scenes built in code, checked frame by frame against tables of
// expected positions: running, jumping and landing, slopes, one-way platforms, triggers.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/BoxCollider2D.h"
#include "platform/CharacterMover.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Physics2D.h"
#include "platform/PolygonCollider2D.h"
#include "platform/World.h"

namespace sv {
namespace {

constexpr float kGravity = -25.0f;
constexpr float kRunSpeed = 3.5f;
constexpr float kJumpHeight = 3.0f;
constexpr int kGroundLayer = 8;
constexpr int kOneWayLayer = 9;
constexpr int kPlayerLayer = 10;

// Moves its object the way the player's movement drives the mover: horizontal speed from the
// input, gravity added every frame, the mover's velocity taken back afterwards.
class Walker : public Component {
public:
    std::string_view TypeName() const override { return "TestWalker"; }
    void Update() override {
        auto& mover = *gameObject().GetComponent<CharacterMover>();
        float dt = time().deltaTime;
        if (jump && mover.isGrounded()) velocity.y = std::sqrt(2.0f * kJumpHeight * -kGravity);
        jump = false;
        if (drop) mover.ignoreOneWayPlatformsThisFrame = true;
        drop = false;
        velocity.x = input * kRunSpeed;
        velocity.y += kGravity * dt;
        mover.Move(velocity * dt);
        velocity = mover.velocity();
    }

    float input = 0.0f;
    bool jump = false;
    bool drop = false;
    Vec2 velocity;
};

class TriggerLog : public Component {
public:
    explicit TriggerLog(std::vector<std::string>* journal) : journal_(journal) {}
    TriggerLog() = default;
    std::string_view TypeName() const override { return "TriggerLog"; }
    void OnTriggerEnter2D(Collider2D& other) override { Note("enter", other); }
    void OnTriggerExit2D(Collider2D& other) override { Note("exit", other); }

private:
    void Note(const char* what, Collider2D& other) {
        journal_->push_back(std::to_string(gameObject().world().time().frameCount) + " " + gameObject().name() + " " +
                            what + " " + other.gameObject().tag());
    }
    std::vector<std::string>* journal_ = nullptr;
};

struct Frame {
    int frame;  // frames since the start of the run, 1 = after the first
    float x;
    float y;
    bool grounded;
};

class CharacterMoverTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetStderrEnabled(false); }
    void TearDown() override { Log::SetStderrEnabled(true); }

    GameObject& Solid(const std::string& name, Vec2 center, Vec2 size, int layer = kGroundLayer) {
        GameObject& o = world.CreateObject(name);
        o.SetTag(name);
        o.SetLayer(layer);
        o.transform().SetPosition(center);
        o.AddComponent<BoxCollider2D>(size);
        return o;
    }
    // A 0.8 x 1.6 character whose position is its feet.
    Walker& Character(Vec2 feet) {
        GameObject& o = world.CreateObject("Hero");
        o.SetTag("Player");
        o.SetLayer(kPlayerLayer);
        o.transform().SetPosition(feet);
        o.AddComponent<BoxCollider2D>(Vec2{0.8f, 1.6f}, Vec2{0.0f, 0.8f});
        auto& mover = o.AddComponent<CharacterMover>();
        mover.platformMask = LayerBit(kGroundLayer);
        mover.oneWayPlatformMask = LayerBit(kOneWayLayer);
        hero = &o;
        return o.AddComponent<Walker>();
    }
    CharacterMover& mover() const { return *hero->GetComponent<CharacterMover>(); }

    // Runs the given number of frames and checks the listed ones.
    void Run(int frames, const std::vector<Frame>& expected, float tolerance = 1e-3f) {
        std::size_t next = 0;
        for (int f = 1; f <= frames; ++f) {
            world.Step();
            if (next < expected.size() && expected[next].frame == f) {
                Vec2 p = hero->transform().position();
                EXPECT_NEAR(p.x, expected[next].x, tolerance) << "frame " << f;
                EXPECT_NEAR(p.y, expected[next].y, tolerance) << "frame " << f;
                EXPECT_EQ(mover().isGrounded(), expected[next].grounded) << "frame " << f;
                ++next;
            }
        }
        EXPECT_EQ(next, expected.size()) << "table runs past the frames run";
    }

    World world;
    Physics2D physics{world};
    GameObject* hero = nullptr;
};

TEST_F(CharacterMoverTest, RunsOnFlatGroundAndStopsAtAWall) {
    //            [P]->            |##|
    //  ___________________________|##|    ground top y=0, wall from x=3
    //             x=0              3
    Solid("Ground", {0.0f, -0.5f}, {20.0f, 1.0f});
    Solid("Wall", {3.5f, 1.0f}, {1.0f, 2.0f});
    Walker& walker = Character({0.0f, 0.0f});
    walker.input = 1.0f;
    // 3.5 units/s is 0.058333 a frame; the right edge (x + 0.4) stops at the wall's face.
    Run(60, {{1, 0.05833f, 0.0f, true},
             {10, 0.58333f, 0.0f, true},
             {30, 1.75f, 0.0f, true},
             {44, 2.56667f, 0.0f, true},
             {45, 2.6f, 0.0f, true},
             {60, 2.6f, 0.0f, true}});
    EXPECT_TRUE(mover().collisionState().right);
    EXPECT_FALSE(mover().collisionState().left);
    EXPECT_NEAR(mover().velocity().x, 0.0f, 1e-4f) << "pressed against the wall, nothing moves";
}

TEST_F(CharacterMoverTest, JumpArcRisesToTheJumpHeightAndLands) {
    //        .-"-.        apex near 3 = jumpHeight, from v = sqrt(2 h g) = 12.247
    //      /       \ .
    //   [P]         [P]
    //  _________________  ground top y=0
    Solid("Ground", {0.0f, -0.5f}, {20.0f, 1.0f});
    Walker& walker = Character({0.0f, 0.0f});
    Run(1, {{1, 0.0f, 0.0f, true}});
    walker.jump = true;
    walker.input = 1.0f;
    // y after k frames of the jump: k v dt + g dt^2 k (k + 1) / 2; x runs on at 0.058333.
    float top = 0.0f;
    std::vector<Frame> arc = {{1, 0.05833f, 0.19718f, false},  {5, 0.29167f, 0.91645f, false},
                              {10, 0.58333f, 1.6593f, false},  {15, 0.875f, 2.22853f, false},
                              {20, 1.16667f, 2.62415f, false}, {29, 1.69167f, 2.89877f, false},
                              {35, 2.04167f, 2.76935f, false}, {45, 2.625f, 1.99809f, false},
                              {55, 3.20833f, 0.53238f, false}, {57, 3.325f, 0.15591f, false},
                              {58, 3.38333f, 0.0f, true},      {60, 3.5f, 0.0f, true}};
    std::size_t next = 0;
    for (int f = 1; f <= 60; ++f) {
        world.Step();
        Vec2 p = hero->transform().position();
        top = std::max(top, p.y);
        if (next < arc.size() && arc[next].frame == f) {
            EXPECT_NEAR(p.x, arc[next].x, 1e-3f) << "frame " << f;
            EXPECT_NEAR(p.y, arc[next].y, 1e-3f) << "frame " << f;
            EXPECT_EQ(mover().isGrounded(), arc[next].grounded) << "frame " << f;
            if (f == 58) {
                EXPECT_TRUE(mover().collisionState().becameGroundedThisFrame);
            }
            ++next;
        }
    }
    EXPECT_EQ(next, arc.size());
    EXPECT_NEAR(top, kJumpHeight, 0.11f) << "apex within one frame's rise of the jump height";
    EXPECT_LE(top, kJumpHeight);
}

TEST_F(CharacterMoverTest, ACeilingEndsTheRiseAndTheCharacterFallsBack) {
    //   ##########   ceiling bottom y=2.5: a 1.6 tall character's feet stop at 0.9
    //      [P]
    //   __________
    Solid("Ground", {0.0f, -0.5f}, {20.0f, 1.0f});
    Solid("Ceiling", {0.0f, 3.0f}, {20.0f, 1.0f});
    Walker& walker = Character({0.0f, 0.0f});
    Run(1, {{1, 0.0f, 0.0f, true}});
    walker.jump = true;
    float top = 0.0f;
    bool bumped = false;
    for (int f = 0; f < 40; ++f) {
        world.Step();
        top = std::max(top, hero->transform().position().y);
        bumped = bumped || mover().collisionState().above;
    }
    EXPECT_TRUE(bumped);
    EXPECT_NEAR(top, 0.9f, 1e-3f);
    EXPECT_TRUE(mover().isGrounded());
    EXPECT_NEAR(hero->transform().position().y, 0.0f, 1e-4f);
}

TEST_F(CharacterMoverTest, WalksUpAndDownAThirtyDegreeSlopeWithoutLeavingIt) {
    //                    _____________  y=1 from x=3.732
    //                  /
    //   [P]->        /  30 degrees
    //  _____________/                   y=0 up to x=2
    //  -4           2
    const float run = std::sqrt(3.0f);  // horizontal run of a 30 degree rise of 1
    GameObject& ground = world.CreateObject("Ground");
    ground.SetLayer(kGroundLayer);
    ground.AddComponent<PolygonCollider2D>(std::vector<Vec2>{
        {-4.0f, -1.0f}, {8.0f, -1.0f}, {8.0f, 1.0f}, {2.0f + run, 1.0f}, {2.0f, 0.0f}, {-4.0f, 0.0f}});
    Walker& walker = Character({0.0f, 0.0f});
    // The surface under the character's leading bottom corner (x + 0.4 going up).
    auto surface = [&](float corner) { return std::clamp((corner - 2.0f) * std::tan(0.5236f), 0.0f, 1.0f); };

    walker.input = 1.0f;
    const float dx = kRunSpeed / 60.0f;
    std::vector<Frame> up;
    for (int f : {10, 27, 30, 35, 40, 45, 50, 55, 57, 58, 65, 70}) {
        float x = dx * static_cast<float>(f);
        up.push_back({f, x, surface(x + 0.4f), true});
    }
    // Within the skin of the surface: the rays start that far inside the box.
    const float skin = mover().skinWidth;
    std::size_t next = 0;
    for (int f = 1; f <= 70; ++f) {
        world.Step();
        Vec2 p = hero->transform().position();
        ASSERT_TRUE(mover().isGrounded()) << "frame " << f << " left the slope";
        EXPECT_EQ(mover().velocity().y, 0.0f) << "frame " << f << " carries vertical speed";
        EXPECT_NEAR(p.y, surface(p.x + 0.4f), skin) << "frame " << f;
        if (next < up.size() && up[next].frame == f) {
            EXPECT_NEAR(p.x, up[next].x, 1e-3f) << "frame " << f << ": full speed on the slope";
            EXPECT_NEAR(p.y, up[next].y, skin) << "frame " << f;
            ++next;
        }
    }
    EXPECT_NEAR(hero->transform().position().y, 1.0f, 1e-4f) << "on the plateau";

    // Back down: grounded every frame, never rising, down on the flat at the end.
    walker.input = -1.0f;
    float last = hero->transform().position().y;
    for (int f = 1; f <= 80; ++f) {
        world.Step();
        Vec2 p = hero->transform().position();
        ASSERT_TRUE(mover().isGrounded()) << "frame " << f << " bounced off the slope going down";
        EXPECT_LE(p.y, last + 1e-5f) << "frame " << f;
        EXPECT_NEAR(p.y, surface(p.x + 0.4f), skin) << "frame " << f;
        last = p.y;
    }
    EXPECT_NEAR(hero->transform().position().x, dx * 70.0f - dx * 80.0f, 1e-3f);
    EXPECT_NEAR(hero->transform().position().y, 0.0f, 1e-4f);
}

TEST_F(CharacterMoverTest, SlopesSteeperThanTheLimitAreWalls) {
    //            /|
    //   [P]->   / |   60 degrees
    //  ________/  |
    const float run = 1.0f / std::sqrt(3.0f);
    GameObject& ground = world.CreateObject("Ground");
    ground.SetLayer(kGroundLayer);
    ground.AddComponent<PolygonCollider2D>(
        std::vector<Vec2>{{-4.0f, -1.0f}, {8.0f, -1.0f}, {8.0f, 1.0f}, {2.0f + run, 1.0f}, {2.0f, 0.0f}, {-4.0f, 0.0f}});
    Walker& walker = Character({0.0f, 0.0f});
    walker.input = 1.0f;
    for (int f = 0; f < 60; ++f) world.Step();
    EXPECT_NEAR(hero->transform().position().y, 0.0f, 1e-3f);
    EXPECT_LT(hero->transform().position().x + 0.4f, 2.05f);
    EXPECT_TRUE(mover().collisionState().right);
}

TEST_F(CharacterMoverTest, OneWayPlatformIsPassedFromBelowLandedOnFromAboveAndDroppedThrough) {
    //     ========       one-way platform x -2..2, y 2.0..2.2
    //       [P]
    //  ______________    ground top y=0
    Solid("Ground", {0.0f, -0.5f}, {20.0f, 1.0f});
    Solid("Ledge", {0.0f, 2.1f}, {4.0f, 0.2f}, kOneWayLayer);
    Walker& walker = Character({0.0f, 0.0f});
    Run(1, {{1, 0.0f, 0.0f, true}});

    // Up through the ledge on the jump arc, unhindered, and down onto its top at the first frame
    // the arc would sink below it.
    walker.jump = true;
    Run(50, {{10, 0.0f, 1.6593f, false},
             {15, 0.0f, 2.22853f, false},
             {29, 0.0f, 2.89877f, false},
             {43, 0.0f, 2.20789f, false},
             {44, 0.0f, 2.2f, true},
             {50, 0.0f, 2.2f, true}});

    // Dropping through: from rest, y = 2.2 + g dt^2 k (k + 1) / 2 until the ground at frame 25.
    walker.drop = true;
    Run(30, {{1, 0.0f, 2.19306f, false},
             {5, 0.0f, 2.09583f, false},
             {10, 0.0f, 1.81806f, false},
             {20, 0.0f, 0.74167f, false},
             {25, 0.0f, 0.0f, true},
             {30, 0.0f, 0.0f, true}});

    // Standing under it again, a jump still passes up through and lands back on top.
    walker.jump = true;
    Run(50, {{44, 0.0f, 2.2f, true}});
}

TEST_F(CharacterMoverTest, OneWayBlocksArePassedSideways) {
    //   [P]->  [==]   one-way block x 1..2 on the ground, as tall as a step
    //  _____________
    Solid("Ground", {0.0f, -0.5f}, {20.0f, 1.0f});
    Solid("Block", {1.5f, 0.5f}, {1.0f, 1.0f}, kOneWayLayer);
    Walker& walker = Character({-1.0f, 0.0f});
    walker.input = 1.0f;
    const float dx = kRunSpeed / 60.0f;
    Run(60, {{20, -1.0f + 20 * dx, 0.0f, true},
             {40, -1.0f + 40 * dx, 0.0f, true},
             {60, -1.0f + 60 * dx, 0.0f, true}});
    EXPECT_FALSE(mover().collisionState().right);
}

TEST_F(CharacterMoverTest, TriggersWalkedThroughOrCrossedInOneMoveAreReportedToBothSides) {
    std::vector<std::string> journal;
    //   [P]->      |zone|       checkpoint trigger x 2.1..2.6
    //  _______________________
    Solid("Ground", {0.0f, -0.5f}, {20.0f, 1.0f});
    GameObject& zone = world.CreateObject("Zone");
    zone.SetTag("CheckSpawEnemy");
    zone.transform().SetPosition({2.35f, 1.1f});
    zone.AddComponent<BoxCollider2D>(Vec2{0.5f, 2.0f}, Vec2{}, true);
    zone.AddComponent<TriggerLog>(&journal);
    Walker& walker = Character({0.0f, 0.0f});
    hero->AddComponent<TriggerLog>(&journal);
    walker.input = 1.0f;
    // The box first overlaps after frame 29's move and is clear after frame 52's; each is told at
    // the next frame's step.
    for (int f = 0; f < 60; ++f) world.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"30 Zone enter Player", "30 Hero enter CheckSpawEnemy",
                                                 "53 Zone exit Player", "53 Hero exit CheckSpawEnemy"}));

    // A knock-back throws the character across a thin trigger within one move.
    journal.clear();
    GameObject& thin = world.CreateObject("Thin");
    thin.SetTag("LockCamera");
    thin.transform().SetPosition({6.0f, 1.1f});
    thin.AddComponent<BoxCollider2D>(Vec2{0.1f, 2.0f}, Vec2{}, true);
    thin.AddComponent<TriggerLog>(&journal);
    walker.SetEnabled(false);
    world.Step();
    mover().Move({5.0f, 0.0f}, 1.0f / 60.0f);
    EXPECT_TRUE(journal.empty()) << "told after the step, not during the move";
    world.Step();
    const std::string at = std::to_string(world.time().frameCount);
    EXPECT_EQ(journal, (std::vector<std::string>{at + " Hero enter LockCamera", at + " Thin enter Player",
                                                 at + " Hero exit LockCamera", at + " Thin exit Player"}));
}

TEST_F(CharacterMoverTest, WithNoTimePassingTheVelocityIsKept) {
    Solid("Ground", {0.0f, -0.5f}, {20.0f, 1.0f});
    Character({0.0f, 0.0f});
    mover().Move({0.1f, 0.0f}, 0.1f);
    EXPECT_NEAR(mover().velocity().x, 1.0f, 1e-5f);
    mover().Move({}, 0.0f);  // a paused frame
    EXPECT_NEAR(mover().velocity().x, 1.0f, 1e-5f);
}

}  // namespace
}  // namespace sv
