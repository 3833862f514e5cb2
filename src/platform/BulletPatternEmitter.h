#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Vec2.h"

namespace sv {

class GameObject;
class Resources;

// Fires configured patterns of bullets: rings (radial), fans around an aim (spread), turning
// rings (spiral) and fans at a target object (aimed). A shot is `count` bullets; shots come
// `rate` a second, `shotsPerBurst` to a burst, `burstPause` seconds between bursts, for `bursts`
// bursts (0: until stopped). After every shot the pattern turns by `angleStep`.
//
// Angles are degrees counter-clockwise; pattern angles are taken in the emitter's frame (its
// x axis, mirrored with it), aimed fans in the world around the line to the target.
//
// Bullets come from the spawn callback; by default a pooled `template` from the `pool`. With
// `moveBullets` each bullet is given a PatternBullet, which flies it on at its speed even after
// the emitter is switched off, and returns it to its pool at the end of its lifetime.
class BulletPatternEmitter : public Component {
public:
    struct Pattern {
        std::string kind = "radial";  // "radial", "spread", "spiral" or "aimed"
        int count = 1;                // bullets per shot
        float rate = 2.0f;            // shots per second within a burst; 0 fires a burst at once
        int shotsPerBurst = 1;
        float burstPause = 0.0f;      // seconds between bursts; 0 keeps the rate
        int bursts = 0;               // 0: until stopped
        float angleStep = 0.0f;       // degrees the pattern turns after each shot
        float startAngle = 0.0f;      // degrees from the emitter's direction
        float arc = 60.0f;            // width of a spread or aimed fan, degrees
        float speed = 5.0f;           // world units per second
        float radius = 0.0f;          // bullets start this far out along their direction
        float lifetime = 6.0f;        // seconds a moved bullet flies; 0 for ever
        float startDelay = 0.0f;      // seconds from Play to the first shot
        void Reflect(FieldVisitor& v);
    };

    enum class Kind { Radial, Spread, Spiral, Aimed };

    using Spawner = std::function<GameObject*(Vec2 position, float angleDegrees, float speed)>;

    std::string_view TypeName() const override { return "BulletPatternEmitter"; }
    void Reflect(FieldVisitor& v) override;
    const MessageTable& Messages() const override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Settings. The pattern's own fields may be set inline; a named `patternName` file
    // (Resources/Patterns/<name>.json) replaces them when the emitter wakes.
    std::string patternName;
    Pattern pattern;
    std::string pool = "ObjectPool";
    std::string templateName;
    std::string target;     // object name or path the aimed pattern fires at
    std::string targetTag;  // or the first object with this tag
    bool playOnEnable = true;
    bool moveBullets = true;
    bool rotateBullets = true;  // spawned bullets face their direction
    bool unscaledTime = false;

    // Replaces the pooled spawning (tests, or bullets made another way). May return null.
    void SetSpawner(Spawner spawner) { spawner_ = std::move(spawner); }
    void SetTarget(GameObject* object);
    GameObject* Target() const;

    // Reads Resources/Patterns/<name>.json; on a bad or missing file the pattern stays as it was.
    bool LoadPattern(std::string_view name);
    static std::optional<Pattern> ReadPattern(std::string_view jsonText, std::string& error);
    static std::optional<Kind> KindFromName(std::string_view name);

    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    // One shot now, outside the timing (and without counting toward bursts).
    void FireShot();
    // Moves the emitter's clock on; Update calls it with the frame time.
    void Advance(float seconds);

    // Shots and bullets since the last Play.
    int shotsFired() const { return shots_; }
    int bulletsSpawned() const { return bullets_; }
    // The turn the pattern has made so far (angleStep × shots).
    float currentTurn() const { return turn_; }
    // The world angle of the emitter's direction.
    float DirectionAngle() const;

    std::function<void()> onFinished;  // after the last burst

private:
    float WorldAngle(float localDegrees) const;
    GameObject* Spawn(Vec2 position, float angle, float speed);
    void Launch(GameObject& bullet, float angle, float speed);

    Spawner spawner_;
    mutable ObjectHandle targetObject_;  // the found target, kept
    bool playing_ = false;
    bool playPending_ = false;
    double timer_ = 0.0;
    int shotInBurst_ = 0;
    int burstsDone_ = 0;
    int shots_ = 0;
    int bullets_ = 0;
    float turn_ = 0.0f;
    Kind kind_ = Kind::Radial;
    bool patternValid_ = true;
    bool warnedNoSpawn_ = false;
};

}  // namespace sv
