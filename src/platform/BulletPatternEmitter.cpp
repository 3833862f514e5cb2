/*
 * Turns a pattern's settings into timed shots of bullets. Update hands the frame time to Advance,
 * which counts timer_ down, calls FireShot as often as the elapsed time allows and keeps track of
 * bursts. FireShot works out an angle per bullet and passes it to Spawn, then to Launch. Advance
 * does nothing until Play has clamped the settings and reset the counters, while FireShot also
 * works on its own. Spawning may call back into the emitter, so its state is looked at again after
 * each bullet and each shot.
 */
#include "platform/BulletPatternEmitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PatternBullet.h"
#include "platform/RecordJson.h"
#include "platform/World.h"

namespace sv {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
// Bounds a typo in a pattern file cannot pass: a shot of a million bullets would hang the frame.
constexpr int kMaxBulletsPerShot = 512;
constexpr int kMaxShotsPerBurst = 1000;
constexpr int kMaxShotsPerAdvance = 1024;

Vec2 FromAngle(float degrees) { return {std::cos(degrees * kDegToRad), std::sin(degrees * kDegToRad)}; }

// Brings an angle into [0, 360): -90 becomes 270. A tiny negative remainder plus 360 can round to
// exactly 360 in float, which the last line turns into 0.
float Normalised(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a < 0.0f) a += 360.0f;
    return a >= 360.0f ? 0.0f : a;
}

float Finite(float value, float fallback) { return std::isfinite(value) ? value : fallback; }

}  // namespace

void BulletPatternEmitter::Pattern::Reflect(FieldVisitor& v) {
    v.Field("kind", kind);
    v.Field("count", count);
    v.Field("rate", rate);
    v.Field("shotsPerBurst", shotsPerBurst);
    v.Field("burstPause", burstPause);
    v.Field("bursts", bursts);
    v.Field("angleStep", angleStep);
    v.Field("startAngle", startAngle);
    v.Field("arc", arc);
    v.Field("speed", speed);
    v.Field("radius", radius);
    v.Field("lifetime", lifetime);
    v.Field("startDelay", startDelay);
}

void BulletPatternEmitter::Reflect(FieldVisitor& v) {
    v.Field("pattern", patternName);
    pattern.Reflect(v);
    v.Field("pool", pool);
    v.Field("template", templateName);
    v.Field("target", target);
    v.Field("targetTag", targetTag);
    v.Field("playOnEnable", playOnEnable);
    v.Field("moveBullets", moveBullets);
    v.Field("rotateBullets", rotateBullets);
    v.Field("unscaledTime", unscaledTime);
}

const MessageTable& BulletPatternEmitter::Messages() const {
    static const MessageTable table{Answer<&BulletPatternEmitter::Play>("Play"),
                                    Answer<&BulletPatternEmitter::Stop>("Stop")};
    return table;
}

std::optional<BulletPatternEmitter::Kind> BulletPatternEmitter::KindFromName(std::string_view name) {
    if (name == "radial") return Kind::Radial;
    if (name == "spread") return Kind::Spread;
    if (name == "spiral") return Kind::Spiral;
    if (name == "aimed") return Kind::Aimed;
    return std::nullopt;
}

std::optional<BulletPatternEmitter::Pattern> BulletPatternEmitter::ReadPattern(std::string_view jsonText,
                                                                                std::string& error) {
    Pattern p;
    RecordJson::Options strict;
    strict.strict = true;  // a misspelt field would otherwise fire the default pattern silently
    if (auto problem = RecordJson::Read(jsonText, [&p](FieldVisitor& v) { p.Reflect(v); }, strict)) {
        error = *problem;
        return std::nullopt;
    }
    // The kind is plain text, so a misspelt value sits in a correctly named field and has to be
    // caught here.
    if (!KindFromName(p.kind)) {
        error = "unknown kind \"" + p.kind + "\" (radial, spread, spiral or aimed)";
        return std::nullopt;
    }
    return p;
}

bool BulletPatternEmitter::LoadPattern(std::string_view name) {
    Engine* engine = Engine::Of(world());
    std::string path = "Patterns/" + std::string(name);
    std::optional<std::string> text = engine ? engine->resources().ReadText(path) : std::nullopt;
    if (!text) {
        Log::Error("bullet pattern \"" + std::string(name) + "\" not found (Resources/" + path + ".json)");
        return false;
    }
    std::string error;
    std::optional<Pattern> p = ReadPattern(*text, error);
    if (!p) {
        Log::Error("bullet pattern \"" + std::string(name) + "\": " + error);
        return false;
    }
    pattern = *p;
    return true;
}

void BulletPatternEmitter::Awake() {
    if (!patternName.empty()) LoadPattern(patternName);
}

// Only marks the wish to play; the next Update acts on it. OnDisable drops it and the running
// pattern, so switching on again begins from startDelay, and only with playOnEnable set.
void BulletPatternEmitter::OnEnable() { playPending_ = playOnEnable; }

void BulletPatternEmitter::OnDisable() {
    playPending_ = false;
    playing_ = false;
}

void BulletPatternEmitter::Update() {
    // Played from the update, so settings filled in after AddComponent or a spawn count.
    if (playPending_) {
        playPending_ = false;
        Play();
    }
    // Play comes first, so this frame's time already counts against startDelay; with a delay of 0
    // the first shot leaves in this same Update.
    const GameTime& t = time();
    Advance(unscaledTime ? t.unscaledDeltaTime : t.deltaTime);
}

void BulletPatternEmitter::Play() {
    playPending_ = false;
    std::optional<Kind> k = KindFromName(pattern.kind);
    if (!k) {
        Log::Error("BulletPatternEmitter on " + gameObject().name() + ": unknown pattern kind \"" + pattern.kind +
                   "\", nothing fired");
        playing_ = false;
        return;
    }
    kind_ = *k;
    // The limits are written back into the pattern, so readers see the values in use. A negative
    // bursts becomes 0 and means endless; a count of 0 fires empty shots that still turn the
    // pattern.
    pattern.count = std::clamp(pattern.count, 0, kMaxBulletsPerShot);
    pattern.shotsPerBurst = std::clamp(pattern.shotsPerBurst, 1, kMaxShotsPerBurst);
    pattern.bursts = std::max(0, pattern.bursts);
    pattern.rate = std::max(0.0f, Finite(pattern.rate, 0.0f));
    pattern.burstPause = std::max(0.0f, Finite(pattern.burstPause, 0.0f));
    pattern.startDelay = std::max(0.0f, Finite(pattern.startDelay, 0.0f));
    pattern.angleStep = Finite(pattern.angleStep, 0.0f);
    pattern.startAngle = Finite(pattern.startAngle, 0.0f);
    pattern.arc = Finite(pattern.arc, 0.0f);
    pattern.speed = Finite(pattern.speed, 0.0f);
    pattern.radius = Finite(pattern.radius, 0.0f);
    timer_ = pattern.startDelay;
    shotInBurst_ = 0;
    burstsDone_ = 0;
    shots_ = 0;
    bullets_ = 0;
    turn_ = 0.0f;
    playing_ = true;
}

void BulletPatternEmitter::Stop() {
    playPending_ = false;
    playing_ = false;
}

// timer_ is the time left to the next shot; below zero it is time owed. At rate 2 (interval 0.5) a
// step of 1.2 seconds from 0 fires at -1.2, -0.7 and -0.2, then rests at 0.3, so no time is lost
// between frames.
void BulletPatternEmitter::Advance(float seconds) {
    if (!playing_) return;
    if (std::isfinite(seconds) && seconds > 0.0f) timer_ -= seconds;
    const double interval = pattern.rate > 0.0f ? 1.0 / pattern.rate : 0.0;
    // Between bursts at least a frame passes, so a pattern with no rate and no pause cannot
    // fire for ever within one frame.
    const double gap = pattern.burstPause > 0.0f ? pattern.burstPause : (interval > 0.0 ? interval : GameTime::kStep);
    // The small tolerance keeps rounding from repeated additions from delaying a due shot by a
    // frame. When the guard ends the loop, the remaining debt stays in timer_ for the next call.
    for (int guard = 0; playing_ && timer_ <= 1e-9 && guard < kMaxShotsPerAdvance; ++guard) {
        FireShot();
        if (!playing_) break;  // a spawn callback stopped the emitter
        if (++shotInBurst_ < pattern.shotsPerBurst) {
            timer_ += interval;
            continue;
        }
        shotInBurst_ = 0;
        if (pattern.bursts > 0 && ++burstsDone_ >= pattern.bursts) {
            // Cleared before the callback so that onFinished may call Play; leaving the loop then
            // keeps the gap from being added to the new startDelay.
            playing_ = false;
            if (onFinished) onFinished();
            break;
        }
        timer_ += gap;
    }
}

// Flips the direction by the signs of the scale, then adds the rotation by complex multiplication.
// With scale.x negative, 30 degrees becomes 150; a rotation of 90 makes that 240, which atan2
// reports as -120, so callers normalise the result.
float BulletPatternEmitter::WorldAngle(float localDegrees) const {
    // Pattern angles live in the emitter's frame: a mirrored emitter fires the mirrored pattern.
    Vec2 local = FromAngle(localDegrees);
    Vec2 scale = transform().lossyScale();
    if (scale.x < 0.0f) local.x = -local.x;
    if (scale.y < 0.0f) local.y = -local.y;
    Vec2 r = FromAngle(transform().rotation());
    Vec2 w{local.x * r.x - local.y * r.y, local.x * r.y + local.y * r.x};
    return std::atan2(w.y, w.x) / kDegToRad;
}

float BulletPatternEmitter::DirectionAngle() const { return Normalised(WorldAngle(0.0f)); }

void BulletPatternEmitter::SetTarget(GameObject* object) { targetObject_ = object ? object->handle() : ObjectHandle{}; }

// The object last set or found wins while its handle resolves. After that the name is tried before
// the tag, and a hit is remembered to save the next search.
GameObject* BulletPatternEmitter::Target() const {
    if (GameObject* o = targetObject_.Get()) return o;
    GameObject* found = nullptr;
    if (!target.empty()) found = world().Find(target);
    if (!found && !targetTag.empty()) found = world().FindWithTag(targetTag);
    if (found) targetObject_ = found->handle();
    return found;
}

void BulletPatternEmitter::FireShot() {
    std::optional<Kind> kind = KindFromName(pattern.kind);
    if (!kind) return;
    kind_ = *kind;
    // Repeated from Play because a direct call may come without it.
    const int n = std::clamp(pattern.count, 0, kMaxBulletsPerShot);
    const Vec2 origin = transform().position();
    const float arc = Finite(pattern.arc, 0.0f);
    // Spreads n bullets evenly over the arc with one on each edge: 3 over 60 degrees give -30, 0
    // and 30. A lone bullet takes the middle, which also avoids dividing by zero.
    auto fanOffset = [n, arc](int i) { return n > 1 ? -arc * 0.5f + arc * static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f; };
    float aimCentre = 0.0f;
    bool aimedInWorld = false;
    if (kind_ == Kind::Aimed) {
        if (GameObject* t = Target()) {
            Vec2 d = t->transform().position() - origin;
            if (d.LengthSquared() > 1e-12f) {
                // Already a world angle, so it bypasses WorldAngle and the emitter's mirroring and
                // rotation leave it alone; turn_ still sweeps the fan.
                aimCentre = std::atan2(d.y, d.x) / kDegToRad + turn_;
                aimedInWorld = true;
            }
        }
    }
    ++shots_;
    for (int i = 0; i < n; ++i) {
        float angle = 0.0f;
        switch (kind_) {
            case Kind::Radial:
            case Kind::Spiral:
                // Dividing by n and not n - 1 keeps the last bullet off the first: 4 bullets take
                // 0, 90, 180 and 270. Radial and spiral share the formula, the spin coming from
                // angleStep.
                angle = WorldAngle(pattern.startAngle + turn_ + 360.0f * static_cast<float>(i) / static_cast<float>(n));
                break;
            case Kind::Spread:
                angle = WorldAngle(pattern.startAngle + turn_ + fanOffset(i));
                break;
            case Kind::Aimed:
                // Without a target the fan goes where the emitter points.
                angle = aimedInWorld ? aimCentre + fanOffset(i) : WorldAngle(pattern.startAngle + turn_ + fanOffset(i));
                break;
        }
        angle = Normalised(angle);
        Vec2 position = origin + FromAngle(angle) * pattern.radius;
        ++bullets_;
        if (GameObject* bullet = Spawn(position, angle, pattern.speed); bullet && moveBullets) {
            Launch(*bullet, angle, pattern.speed);
        }
        if (!isActiveAndEnabled()) break;  // a spawn switched the emitter off
    }
    // Wrapped so the float keeps its precision in a long run; eight steps of 50 leave 40, not 400.
    turn_ = std::fmod(turn_ + pattern.angleStep, 360.0f);
}

// A set spawner replaces the pools entirely. Without one, a missing engine or template is warned
// about once per emitter and yields null, which FireShot skips.
GameObject* BulletPatternEmitter::Spawn(Vec2 position, float angle, float speed) {
    if (spawner_) return spawner_(position, angle, speed);
    Engine* engine = Engine::Of(world());
    if (!engine || templateName.empty()) {
        if (!warnedNoSpawn_) {
            Log::Warning("BulletPatternEmitter on " + gameObject().name() +
                         (engine ? ": no bullet template set, nothing spawned" : ": no engine pools, nothing spawned"));
            warnedNoSpawn_ = true;
        }
        return nullptr;
    }
    return engine->pools().Spawn(pool, templateName, position, rotateBullets ? angle : 0.0f);
}

void BulletPatternEmitter::Launch(GameObject& bullet, float angle, float speed) {
    auto* flight = bullet.GetComponent<PatternBullet>();
    // Added once per pooled instance; later uses find it there.
    if (!flight) flight = &bullet.AddComponent<PatternBullet>();
    flight->Launch(FromAngle(angle) * speed, pattern.lifetime, handle());
}

}  // namespace sv
