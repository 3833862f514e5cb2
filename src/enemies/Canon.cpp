/*
 * Turns a gun toward the player and fires it in bursts, with the shots themselves released by the
 * animation. `Activate` starts a rest, `AllowFire` ends it, and `Update` then calls `StartVolley`
 * whenever `nextFire` has passed. A volley only plays the fire animation; its `eventSpawBullet`
 * event calls `SpawBullet`, which shows the flashes and fires both barrels. Once `die` is set,
 * turning, firing and further damage all stop.
 */
#include "enemies/Canon.h"

#include <algorithm>
#include <cmath>

#include "core/CombatNames.h"
#include "core/GameUtil.h"
#include "enemies/EnemyParts.h"
#include "enemies/EnemyTargeting.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/GameTime.h"
#include "platform/PuppetAnimation.h"
#include "platform/World.h"

namespace sv {

void Canon::Reflect(FieldVisitor& v) {
    v.Field("health", health);
    v.Field("rotateSpeed", rotateSpeed);
    v.Field("numberBulletSpaw", numberBulletSpaw);
    v.Field("fireRate", fireRate);
    v.Field("timeDelayFire", timeDelayFire);
    v.Field("posSpawBullet1", posSpawBullet1);
    v.Field("posSpawBullet2", posSpawBullet2);
    v.Field("flash1", flash1);
    v.Field("flash2", flash2);
    v.Field("targetEnemy", targetEnemy);
    v.Field("healthBar", healthBar);
    v.Field("parentHealthBar", parentHealthBar);
    v.Field("firePuppet", firePuppet);
    v.Field("idlePuppet", idlePuppet);
    v.Field("eventSpawBullet", eventSpawBullet);
    v.Field("activeOnStart", activeOnStart);
}

const MessageTable& Canon::Messages() const {
    using M = CombatNames::Messages;
    static const MessageTable table{
        Answer<&Canon::TakeDamage>(M::TakeDamage),
        Answer<&Canon::TakeFreezing>(M::TakeFreezing),
        Answer<&Canon::AllowFire>("AllowFire"),
        Answer<&Canon::SpawBullet>(M::SpawBullet),
        Answer<&Canon::HideFlashes>("HideFlashes"),
    };
    return table;
}

void Canon::Awake() {
    vitals_.flashOnHit = true;
    vitals_.ShowBar(false);
    ShowFlashes(false);
}

void Canon::Start() {
    // The cannon's health is the same in every mode.
    vitals_.SetFull(health);
    // The bullets depend on this listener: without a skeleton, or with an event name that does not
    // match, volleys are counted but nothing is fired.
    if (PuppetAnimation* puppet = Skeleton()) {
        puppet->AddEventListener([this](const std::string& name, const PuppetEvent&) {
            if (name == eventSpawBullet) SpawBullet();
        });
    }
    Play(idlePuppet, true);
    if (activeOnStart) Activate();
}

PuppetAnimation* Canon::Skeleton() const { return gameObject().GetComponentInChildren<PuppetAnimation>(true); }

void Canon::Play(const std::string& name, bool loop) {
    if (PuppetAnimation* puppet = Skeleton(); puppet && !name.empty()) puppet->SetAnimation(0, name, loop);
}

// Plain differences are compared, without wrapping: 50 gives 60, while 170 and -170 end at the
// outer stops 60 and -60.
float Canon::SnapAngle(float degrees) {
    float best = arrAnlge.front();
    for (float a : arrAnlge) {
        if (std::fabs(a - degrees) < std::fabs(best - degrees)) best = a;
    }
    return best;
}

void Canon::OnTriggerEnter2D(Collider2D& other) {
    if (other.gameObject().CompareTag(CombatNames::Tags::ActiveEnemy)) Activate();
}

void Canon::Activate() {
    // Entering another zone changes nothing, so it cannot restart the rest or the volley count.
    if (isActive || die) return;
    isActive = true;
    canFire = false;
    countVolley = 0;
    Invoke("AllowFire", timeDelayFire);
}

void Canon::AllowFire() { canFire = true; }

void Canon::Update() {
    if (!isActive || die) return;
    if (GameObject* player = EnemyTargeting::Player(world())) {
        const float wanted = SnapAngle(GameUtil::AngleInDeg(player->transform().position(), transform().position()));
        const float now = transform().localRotation();
        // A share of the remaining angle, so the gun slows as it arrives: at 0.02 s a frame and
        // speed 10 the share is 0.2, and a turn from 0 to 30 goes 6 degrees, then 4.8. The upper
        // limit of 1 keeps a long frame from swinging past the wanted angle.
        const float step = std::clamp(time().deltaTime * rotateSpeed, 0.0f, 1.0f);
        transform().SetLocalRotation(now + (wanted - now) * step);
    }
    if (canFire && time().time >= nextFire) StartVolley();
}

// The call after the last volley starts the rest, so the pause is `fireRate` plus `timeDelayFire`.
// With the defaults, volleys go at 0 and 0.25 s, the third call at 0.5 s finds the count at 2 and
// rests, and firing resumes at about 2.5 s.
void Canon::StartVolley() {
    nextFire = time().time + fireRate;
    if (countVolley >= numberBulletSpaw) {
        countVolley = 0;
        canFire = false;
        Play(idlePuppet, true);
        Invoke("AllowFire", timeDelayFire);
        return;
    }
    ++countVolley;
    Play(firePuppet, false);
}

void Canon::SpawBullet() {
    // An animation event may still arrive after death; it must not fire.
    if (die) return;
    ShowFlashes(true);
    Invoke("HideFlashes", kFlashSeconds);
    Fire(posSpawBullet1);
    Fire(posSpawBullet2);
}

void Canon::Fire(const std::string& muzzle) {
    GameObject* at = EnemyParts::Find(gameObject(), muzzle);
    // A barrel whose muzzle is not found is skipped, and the other still fires.
    if (!at) return;
    if (GameUtil::objectPoolSpawnBulletEnemy(world(), CombatNames::Templates::BulletCanon1, at->transform().position(),
                                             at->transform().rotation())) {
        ++bulletsSpawned;
    }
}

void Canon::ShowFlashes(bool shown) {
    EnemyParts::Show(EnemyParts::Find(gameObject(), flash1), shown);
    EnemyParts::Show(EnemyParts::Find(gameObject(), flash2), shown);
}

void Canon::TakeDamage(int damage) {
    if (die || !vitals_.Alive()) return;
    vitals_.ShowBar(true);
    if (vitals_.Hurt(damage) != EnemyHealth::Hit::Killed) return;
    // Set before the counting below, so another hit arriving before the object is gone cannot
    // count the kill twice.
    die = true;
    // Drops a pending `AllowFire` or `HideFlashes`.
    CancelInvoke();
    vitals_.CountKill();
    EnemyParts::Show(EnemyParts::Find(gameObject(), targetEnemy), false);
    vitals_.ReleaseAim();
    vitals_.CountForWay();
    GameUtil::ObjectPoolSpawn(world(), CombatNames::Templates::Explosion1, transform().position());
    world().Destroy(gameObject().parent() ? *gameObject().parent() : gameObject());
}

}  // namespace sv
