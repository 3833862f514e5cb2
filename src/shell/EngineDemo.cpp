/*
 * Builds a playable test scene in code and holds the components that drive it. Build names the
 * physics layers, adds two object templates, sets up their pools and then creates the world's
 * objects. From then on the hero's Update turns input into movement, and Fire takes bullets from a
 * pool; a bullet goes back when its life runs out or it meets ground or a crate. The parts find
 * each other by strings, so template names, pool names, tags and canvas paths must agree between
 * Build, the JSON and the components.
 */
#include "shell/EngineDemo.h"

#include <cmath>

#include "platform/BoxCollider2D.h"
#include "platform/Camera2D.h"
#include "platform/BulletPatternEmitter.h"
#include "platform/CameraRig.h"
#include "platform/LineLaser.h"
#include "platform/PrizeWheel.h"
#include "platform/CharacterMover.h"
#include "platform/CircleCollider2D.h"
#include "platform/ComponentTypes.h"
#include "platform/ParallaxLayer.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ParticleEmitter.h"
#include "platform/PolygonCollider2D.h"
#include "platform/PuppetAnimation.h"
#include "platform/Rigidbody2D.h"
#include "platform/ShapeRenderer.h"
#include "platform/SpriteShape.h"
#include "platform/UIWidgets.h"

namespace sv {
namespace {

// The bullet template writes its layer as the plain number 11, so a change to kBulletLayer has to
// be made there as well.
constexpr int kGroundLayer = 8, kOneWayLayer = 9, kPlayerLayer = 10, kBulletLayer = 11, kCrateLayer = 12;

// The collider is a trigger, so a hit arrives in DemoBullet::OnTriggerEnter2D. Fire reads the
// speed from the DemoBullet component and sets it on the Rigidbody2D, so both entries have to
// stay.
constexpr const char* kBulletTemplate = R"({
  "name": "DemoBullet", "tag": "PlayerBullet", "layer": 11,
  "components": [
    {"type": "Rigidbody2D", "settings": {"bodyType": "Kinematic"}},
    {"type": "CircleCollider2D", "settings": {"radius": 0.1, "isTrigger": true}},
    {"type": "ShapeRenderer", "settings": {"shape": "circle", "size": [0.2, 0.2], "color": [1, 0.9, 0.3, 1]}},
    {"type": "DemoBullet"}
  ]
})";

// The orb has a shape but no collider or body, so it is only something to look at: it raises no
// trigger callbacks on the hero or the crates.
constexpr const char* kOrbTemplate = R"({
  "name": "DemoOrb", "tag": "EnemyBullet",
  "components": [
    {"type": "ShapeRenderer", "settings": {"shape": "circle", "size": [0.22, 0.22], "color": [1, 0.35, 0.85, 1]}}
  ]
})";

// One size serves both the collider and the shape, so what is seen is what is solid. No
// Rigidbody2D is added, which is why a bullet that hits such a block finds nothing to push.
GameObject& Solid(World& world, const char* name, Vec2 at, Vec2 size, int layer, Color color) {
    GameObject& g = world.CreateObject(name);
    g.SetTag("Ground");
    g.SetLayer(layer);
    g.transform().SetPosition(at);
    g.AddComponent<BoxCollider2D>(size);
    auto& shape = g.AddComponent<ShapeRenderer>();
    shape.size = size;
    shape.color = color;
    return g;
}

// The points are taken by value, so a caller that passes a named vector, as the ramp does, keeps
// its own copy.
PuppetShape Polygon(std::vector<Vec2> points, Color color) {
    PuppetShape s;
    s.shape = "polygon";
    s.points = std::move(points);
    s.color = color;
    return s;
}

}  // namespace

// ------------------------------------------------------------------ hero

void DemoHero::Start() {
    // Each of these pointers may stay null, and the code that uses them checks first. Build
    // creates the hero before the canvas, so the two sticks are found only if Start runs after
    // Build has made them.
    mover_ = gameObject().GetComponent<CharacterMover>();
    puppet_ = gameObject().GetComponentInChildren<PuppetAnimation>();
    if (GameObject* o = world().Find("Canvas/JoystickMove")) moveStick_ = o->GetComponent<UIJoystick>();
    if (GameObject* o = world().Find("Canvas/JoystickFire")) fireStick_ = o->GetComponent<UIJoystick>();
}

void DemoHero::Update() {
    if (!mover_) return;
    Engine* engine = Engine::Of(world());
    VirtualControls c = engine ? engine->input().controls() : VirtualControls{};
    // A held on-screen stick replaces the other move input instead of adding to it; once released,
    // the engine's controls count again.
    Vec2 move = moveStick_ && moveStick_->held() ? moveStick_->vector() : c.move;
    bool fire = c.fire || (fireStick_ && fireStick_->held());
    bool jumpButton = c.jump;
    if (GameObject* b = world().Find("Canvas/BtnJump")) jumpButton = jumpButton || b->GetComponent<UIButton>()->pressed;

    float dt = time().deltaTime;
    // Grounded here is the result of the previous frame's Move. Crouching needs the floor, so
    // pulling down in the air does not stop the run.
    bool crouch = mover_->isGrounded() && move.y < -0.5f;
    velocity_.x = crouch ? 0.0f : move.x * runSpeed;
    // Within 0.1 of the centre the old facing is kept, so the hero does not turn round when the
    // stick is let go.
    if (std::fabs(move.x) > 0.1f) facingLeft_ = move.x < 0.0f;
    if (mover_->isGrounded()) {
        velocity_.y = 0.0f;
        // The take-off speed that reaches jumpHeight follows from v = sqrt(2 * h * g): with 2.5
        // and -25 it is sqrt(125), about 11.2 units a second. Gravity must stay negative, or the
        // root has no real value.
        if (jumpButton || move.y > 0.7f) velocity_.y = std::sqrt(2.0f * jumpHeight * -gravity);
        // Down on a one-way platform drops through it.
        mover_->ignoreOneWayPlatformsThisFrame = crouch && jumpButton;
    }
    // Gravity also acts on the ground, where the speed was just set to zero. With a dt of 0.02
    // that leaves -0.5, so Move still presses the hero towards the floor.
    velocity_.y += gravity * dt;
    mover_->Move(velocity_ * dt, dt);

    // The cooldown runs down whether or not fire is held, and a shot sets it to the full interval
    // rather than adding to it. Time spent not firing therefore never builds up into a burst.
    fireCooldown_ -= dt;
    if (fire && fireCooldown_ <= 0.0f) {
        fireCooldown_ = fireInterval;
        Fire();
    }
    if (!puppet_) return;
    puppet_->SetFlipX(facingLeft_);
    // This asks for grounded again, after Move, so a jump shows in the frame it begins. The order
    // decides ties: in the air beats crouching, and crouching beats running.
    std::string want = !mover_->isGrounded() ? "jump" : crouch ? "crouch" : std::fabs(velocity_.x) > 0.1f ? "run" : "idle";
    // An animation is requested only when the wanted one changes, not each frame. lastAnimation_
    // starts empty, so the first pass makes a request too.
    if (want != lastAnimation_) {
        puppet_->SetAnimation(0, want, want != "jump");
        lastAnimation_ = want;
    }
}

void DemoHero::Fire() {
    Engine* engine = Engine::Of(world());
    if (!engine) return;
    // The shot goes to index 1 while Update works on index 0, so lastAnimation_ stays true and the
    // movement animation needs no new request.
    if (puppet_) puppet_->SetAnimation(1, "shoot", false);
    Vec2 muzzle = puppet_ && puppet_->BoneIndex("muzzle") >= 0 ? puppet_->BoneWorldPosition("muzzle")
                                                              : transform().position() + Vec2{0.6f, 0.2f};
    GameObject* bullet = engine->pools().Spawn("ObjectPool", "DemoBullet", muzzle, facingLeft_ ? 180.0f : 0.0f);
    if (bullet) {
        // A pooled bullet may have flown the other way in its last use, so its velocity is set
        // again on each shot.
        if (auto* body = bullet->GetComponent<Rigidbody2D>()) {
            float speed = bullet->GetComponent<DemoBullet>()->speed;
            body->SetVelocity({facingLeft_ ? -speed : speed, 0.0f});
        }
    }
}

// ------------------------------------------------------------------ zone, bullet, crates

void DemoTintZone::OnTriggerEnter2D(Collider2D& other) {
    // The puppet is a child of the hero, so the search goes through the children of whatever
    // entered. Crates and bullets have no puppet and pass through unchanged.
    if (auto* p = other.gameObject().GetComponentInChildren<PuppetAnimation>()) p->tint = tint;
}

void DemoTintZone::OnTriggerExit2D(Collider2D& other) {
    // Leaving sets the default colour, not the one the puppet had on entering, so tints of
    // overlapping zones would not stack.
    if (auto* p = other.gameObject().GetComponentInChildren<PuppetAnimation>()) p->tint = Color{};
}

void DemoBullet::Update() {
    // OnEnable refills life_ to 1.2 seconds, which at 16 units a second lets a bullet fly about 19
    // units before it goes back to the pool.
    life_ -= time().deltaTime;
    if (life_ <= 0.0f) {
        if (Engine* e = Engine::Of(world())) e->pools().Despawn(gameObject());
    }
}

void DemoBullet::OnTriggerEnter2D(Collider2D& other) {
    if (other.gameObject().CompareTag("Ground") || other.gameObject().CompareTag("Crate")) {
        // Ground pieces carry no Rigidbody2D, so among this scene's objects only crates are
        // pushed.
        if (auto* body = other.gameObject().GetComponent<Rigidbody2D>()) body->AddImpulse({0.4f, 0.6f});
        if (Engine* e = Engine::Of(world())) e->pools().Despawn(gameObject());
    }
}

void DemoCrateDropper::Start() { next_ = 0.5f; }

void DemoCrateDropper::Update() {
    next_ -= time().deltaTime;
    // The first crate comes after 0.5 seconds and the rest 1.5 seconds apart, so the eighth falls
    // at about 11 seconds. The limit counts crates dropped, not crates still in the world.
    if (next_ > 0.0f || dropped_ >= 8) return;
    next_ = 1.5f;
    GameObject& crate = world().CreateObject("Crate");
    crate.SetTag("Crate");
    crate.SetLayer(kCrateLayer);
    // Crates cycle through four columns 0.9 apart, which leaves 0.1 between boxes 0.8 wide. The
    // fifth has offset 0 again and comes down over the first.
    crate.transform().SetPosition(transform().position() + Vec2{static_cast<float>(dropped_ % 4) * 0.9f, 0.0f});
    crate.AddComponent<Rigidbody2D>();
    crate.AddComponent<BoxCollider2D>(Vec2{0.8f, 0.8f});
    auto& shape = crate.AddComponent<ShapeRenderer>();
    shape.size = {0.8f, 0.8f};
    shape.color = {0.62f, 0.45f, 0.25f, 1.0f};
    ++dropped_;
}

// ------------------------------------------------------------------ scene

void EngineDemo::RegisterComponents() {
    // The bullet template names its DemoBullet component by string, so the type should be known
    // here before a bullet is made from that template.
    ComponentTypes& types = ComponentTypes::Global();
    types.Register<DemoHero>();
    types.Register<DemoTintZone>();
    types.Register<DemoBullet>();
    types.Register<DemoCrateDropper>();
}

void EngineDemo::Build(Engine& engine) {
    World& world = engine.world();
    Physics2D& physics = engine.physics();
    physics.SetLayerName(kGroundLayer, "Ground");
    physics.SetLayerName(kOneWayLayer, "OneWay");
    physics.SetLayerName(kPlayerLayer, "Player");
    physics.SetLayerName(kBulletLayer, "Bullet");
    physics.SetLayerName(kCrateLayer, "Crate");
    // Bullets pass through each other and through the player, whose own collider is close to the
    // muzzle.
    physics.IgnoreLayerCollision(kBulletLayer, kBulletLayer);
    physics.IgnoreLayerCollision(kBulletLayer, kPlayerLayer);

    std::string error;
    // A template that cannot be added is logged and the build goes on, so the rest of the scene
    // still appears.
    if (!engine.templates().Add("DemoBullet", kBulletTemplate, error)) Log::Error(error);
    if (!engine.templates().Add("DemoOrb", kOrbTemplate, error)) Log::Error(error);
    // The pool and template names must match the ones Fire passes to Spawn and the ones the orb
    // turret's pattern is given.
    engine.pools().Configure({{"ObjectPool", "DemoBullet", 16, 4, 64}, {"BulletEnemyPool", "DemoOrb", 48, 8, 256}});

    // Far hills behind everything, drifting slower than the camera.
    GameObject& hills = world.CreateObject("Hills");
    hills.transform().SetPosition({0.0f, 0.0f});
    auto& hillShape = hills.AddComponent<SpriteShape>();
    hillShape.shapes = {Polygon({{-30, -1}, {-20, 4}, {-12, 1}, {-4, 5}, {6, 1.5f}, {14, 4.5f}, {30, 0}, {30, -1}},
                                {0.16f, 0.22f, 0.30f, 1.0f})};
    hillShape.sortingLayer = SortingLayers::kBackground;
    hillShape.Prepare();
    hills.AddComponent<ParallaxLayer>().factorX = 0.6f;

    // The position is the middle of the box: at y -0.5 and 1 high, the ground's top lies at y 0,
    // where the wall and the ramp start.
    Solid(world, "Ground", {0.0f, -0.5f}, {60.0f, 1.0f}, kGroundLayer, {0.26f, 0.50f, 0.28f, 1.0f});
    Solid(world, "Wall", {-12.5f, 3.0f}, {1.0f, 6.0f}, kGroundLayer, {0.35f, 0.35f, 0.42f, 1.0f});
    GameObject& ledge = Solid(world, "Ledge", {-2.0f, 2.6f}, {4.0f, 0.3f}, kOneWayLayer, {0.75f, 0.62f, 0.35f, 1.0f});
    ledge.SetTag("Ground");

    // A 30 degree ramp up to a raised shelf.
    GameObject& ramp = world.CreateObject("Ramp");
    ramp.SetTag("Ground");
    ramp.SetLayer(kGroundLayer);
    ramp.transform().SetPosition({6.0f, 0.0f});
    // The collider and the drawn shape share these points. A rise of 2.0 over 3.46 gives the 30
    // degrees.
    std::vector<Vec2> rampPoints = {{0.0f, 0.0f}, {3.46f, 2.0f}, {3.46f, 0.0f}};
    ramp.AddComponent<PolygonCollider2D>(rampPoints);
    auto& rampShape = ramp.AddComponent<SpriteShape>();
    rampShape.shapes = {Polygon(rampPoints, {0.30f, 0.55f, 0.32f, 1.0f})};
    rampShape.Prepare();
    // The shelf joins the ramp without a step: its left edge is 11.46 - 2 = 9.46, the ramp's end
    // at 6 + 3.46, and its top is y 2, the ramp's height.
    Solid(world, "Shelf", {11.46f, 1.0f}, {4.0f, 2.0f}, kGroundLayer, {0.30f, 0.55f, 0.32f, 1.0f});

    GameObject& zone = world.CreateObject("TintZone");
    zone.transform().SetPosition({2.5f, 1.0f});
    zone.AddComponent<BoxCollider2D>(Vec2{1.5f, 2.0f}, Vec2{}, true);
    auto& zoneShape = zone.AddComponent<ShapeRenderer>();
    zoneShape.size = {1.5f, 2.0f};
    zoneShape.color = {0.9f, 0.3f, 0.3f, 0.25f};
    zone.AddComponent<DemoTintZone>();

    GameObject& dropper = world.CreateObject("CrateDropper");
    dropper.transform().SetPosition({-9.0f, 8.0f});
    dropper.AddComponent<DemoCrateDropper>();

    GameObject& sparks = world.CreateObject("Sparks");
    sparks.transform().SetPosition({-6.0f, 0.1f});
    auto& emitter = sparks.AddComponent<ParticleEmitter>();
    emitter.rate = 30.0f;
    emitter.speed = 3.0f;
    emitter.gravity = 5.0f;
    emitter.startColor = {1.0f, 0.7f, 0.2f, 1.0f};
    emitter.endColor = {1.0f, 0.2f, 0.1f, 0.0f};

    // A sentry on the shelf sweeps a laser over the ramp, and a turret in the sky rings out orbs.
    GameObject& sentry = world.CreateObject("Sentry");
    sentry.transform().SetPosition({13.0f, 2.4f});
    auto& sentryShape = sentry.AddComponent<ShapeRenderer>();
    sentryShape.size = {0.6f, 0.8f};
    sentryShape.color = {0.55f, 0.58f, 0.66f, 1.0f};
    GameObject& beam = world.CreateObject("Laser", &sentry);
    // The beam starts level, pointing left over the shelf. Its target of 192 degrees lies 12
    // further round, which tilts it down towards the ramp.
    beam.transform().SetLocalRotation(180.0f);
    auto& laser = beam.AddComponent<LineLaser>();
    laser.maxLength = 14.0f;
    laser.layerMask = LayerBit(kGroundLayer) | LayerBit(kPlayerLayer) | LayerBit(kCrateLayer);
    laser.aimAtTargetAngle = true;
    laser.targetAngle = 192.0f;
    laser.turnSpeed = 12.0f;

    GameObject& turret = world.CreateObject("OrbTurret");
    turret.transform().SetPosition({-2.0f, 7.0f});
    auto& turretShape = turret.AddComponent<ShapeRenderer>();
    turretShape.shape = "circle";
    turretShape.size = {0.7f, 0.7f};
    turretShape.color = {0.7f, 0.3f, 0.8f, 1.0f};
    auto& pattern = turret.AddComponent<BulletPatternEmitter>();
    pattern.pool = "BulletEnemyPool";
    pattern.templateName = "DemoOrb";
    pattern.pattern.kind = "spiral";
    pattern.pattern.count = 3;
    pattern.pattern.rate = 6.0f;
    pattern.pattern.angleStep = 13.0f;
    pattern.pattern.speed = 3.0f;
    // At speed 3 for 3 seconds an orb travels 9 units from the turret.
    pattern.pattern.lifetime = 3.0f;

    GameObject& hero = world.CreateObject("Hero");
    hero.SetTag("Player");
    hero.SetLayer(kPlayerLayer);
    hero.transform().SetPosition({-4.0f, 1.0f});
    // An offset of half the height puts the hero's origin at his feet.
    hero.AddComponent<BoxCollider2D>(Vec2{0.7f, 1.6f}, Vec2{0.0f, 0.8f});
    auto& mover = hero.AddComponent<CharacterMover>();
    // The one-way layer is in both masks: the first makes the ledge something to stand on, the
    // second marks it as one-way. Crates are in the first, so the hero can stand on them too.
    mover.platformMask = LayerBit(kGroundLayer) | LayerBit(kOneWayLayer) | LayerBit(kCrateLayer);
    mover.oneWayPlatformMask = LayerBit(kOneWayLayer);
    GameObject& body = world.CreateObject("Puppet", &hero);
    auto& puppet = body.AddComponent<PuppetAnimation>();
    puppet.rig = "Demo/hero";
    hero.AddComponent<DemoHero>();

    GameObject& camera = world.CreateObject("Main Camera");
    camera.AddComponent<Camera2D>().orthographicSize = 5.0f;
    auto& rig = camera.AddComponent<CameraRig>();
    rig.AddTarget(hero, 1.0f, 0.3f, {0.0f, 1.5f});
    rig.SetBoundaries(-13.0f, 30.0f, -1.0f, 12.0f);
    // Centring comes after the target and the boundaries are set, since it depends on both, and
    // before the entry starts.
    rig.CenterOnTargets();
    rig.PlayEntry(0.6f);

    // The on-screen controls, laid out for thumbs.
    GameObject& canvas = world.CreateObject("Canvas");
    // DemoHero looks up JoystickMove, JoystickFire and BtnJump by their paths under Canvas, so
    // renaming one here cuts off that control.
    GameObject& moveStick = world.CreateObject("JoystickMove", &canvas);
    moveStick.transform().SetLocalPosition({260.0f, 240.0f});
    moveStick.AddComponent<UIJoystick>().source = "move";
    GameObject& fireStick = world.CreateObject("JoystickFire", &canvas);
    fireStick.transform().SetLocalPosition({1660.0f, 240.0f});
    auto& fs = fireStick.AddComponent<UIJoystick>();
    fs.source = "fire";
    fs.areaSize = {500.0f, 500.0f};
    GameObject& jump = world.CreateObject("BtnJump", &canvas);
    jump.transform().SetLocalPosition({1380.0f, 160.0f});
    auto& jumpButton = jump.AddComponent<UIButton>();
    jumpButton.round = true;
    jumpButton.size = {150.0f, 150.0f};
    GameObject& jumpLabel = world.CreateObject("Label", &jump);
    auto& jl = jumpLabel.AddComponent<UILabel>();
    jl.SetText("JUMP");
    jl.fontSize = 34.0f;

    GameObject& wheel = world.CreateObject("LuckyWheel", &canvas);
    wheel.transform().SetLocalPosition({1720.0f, 820.0f});
    auto& prize = wheel.AddComponent<PrizeWheel>();
    prize.size = {300.0f, 300.0f};
    prize.labelSize = 22.0f;
    prize.slots = {{"50", 4.0f}, {"100", 3.0f}, {"GEM", 1.0f}, {"200", 2.0f}, {"500", 1.0f}, {"x2", 1.0f}};

    GameObject& panel = world.CreateObject("InfoPanel", &canvas);
    panel.transform().SetLocalPosition({960.0f, 1200.0f});
    auto& panelImage = panel.AddComponent<UIImage>();
    panelImage.size = {900.0f, 110.0f};
    panelImage.color = {0.05f, 0.07f, 0.12f, 0.75f};
    GameObject& panelText = world.CreateObject("InfoText", &panel);
    auto& info = panelText.AddComponent<UILabel>();
    info.SetText("Arrows or stick to move, Space to jump, J to fire");
    info.fontSize = 36.0f;
    // The panel is created at y 1200 and comes down to 990. OutBack carries it a little past the
    // end and back, and with the 0.4 second delay it rests after one second. The text is a child,
    // so it moves along.
    TweenOptions drop;
    drop.ease = Ease::OutBack;
    drop.delay = 0.4f;
    drop.realTime = true;
    engine.tweens().MoveLocal(panel, {960.0f, 990.0f}, 0.6f, drop);
}

}  // namespace sv
