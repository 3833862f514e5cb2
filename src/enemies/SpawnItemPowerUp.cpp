/*
 * Decides whether a marker sends a weapon carrier, which gun it holds and where it enters. A roll
 * is held against `percent`, then a gun may be drawn from `arrBullet`, Place works out the start
 * point, and the pooled object is given its direction and gun letter. `percent` lives between
 * calls: it starts at the default in Awake, grows by SetPercentSpawnItem and falls back with
 * ResetPercent. Level data holds guns as letters, turned to and from the enum here.
 */
#include "enemies/SpawnItemPowerUp.h"

#include "core/CombatNames.h"
#include "core/GameContext.h"
#include "core/GameUtil.h"
#include "enemies/DromeItem.h"
#include "enemies/MoveItemPower.h"
#include "platform/Camera2D.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Renderer.h"

namespace sv {

const MessageTable& SpawnItemPowerUp::Messages() const {
    using S = SpawnItemPowerUp;
    static const MessageTable table{Answer<&S::SpawnItemPower>("SpawnItemPower"),
                                    Answer<&S::SetPercentSpawnItem>("SetPercentSpawnItem"),
                                    Answer<&S::ResetPercent>("ResetPercent")};
    return table;
}

std::string_view SpawnItemPowerUp::LetterOf(Bullets bullet) {
    switch (bullet) {
        case C: return "C";
        case S: return "S";
        case L: return "L";
        case F: return "F";
        case H: return "H";
    }
    // Reached only by a value outside the enum, which then counts as the "C" gun.
    return "C";
}

bool SpawnItemPowerUp::BulletsOfLetter(std::string_view letter, Bullets& bullet) {
    // Searching through LetterOf keeps the two directions in step; a new gun must be added to this
    // list as well as to the switch. On failure `bullet` is left as it was.
    for (Bullets b : {C, S, L, F, H}) {
        if (LetterOf(b) == letter) {
            bullet = b;
            return true;
        }
    }
    return false;
}

void SpawnItemPowerUp::Reflect(FieldVisitor& v) {
    v.Field("spawnLeft", spawnLeft);
    v.Field("spawnRight", spawnRight);
    v.Field("spawnRandom", spawnRandom);
    v.Field("defaulPercent", defaulPercent);
    v.Field("deltaPercent", deltaPercent);
    v.Field("objItemPower", objItemPower);
    // Guns are written as their letters, which is how designers name them.
    std::string letter(LetterOf(bullets));
    v.Field("bullets", letter);
    std::vector<std::string> letters;
    for (Bullets b : arrBullet) letters.emplace_back(LetterOf(b));
    v.Field("arrBullet", letters);
    v.Field("posToSpawn", posToSpawn);
    v.Field("direction", direction);
    // Writing ends here. Only a read turns the letters back into guns: an unknown single letter
    // leaves `bullets` unchanged, and an unknown one in the list is dropped with a warning.
    if (!v.IsReading()) return;
    if (!BulletsOfLetter(letter, bullets)) Log::Warning("SpawnItemPowerUp: unknown gun letter \"" + letter + "\"");
    arrBullet.clear();
    for (const std::string& l : letters) {
        Bullets b = C;
        if (BulletsOfLetter(l, b)) arrBullet.push_back(b);
        else Log::Warning("SpawnItemPowerUp: unknown gun letter \"" + l + "\" in arrBullet");
    }
}

void SpawnItemPowerUp::ReserveCarriers() {
    if (Engine* engine = Engine::Of(world())) {
        engine->pools().Reserve(CombatNames::Pools::ObjectPool, objItemPower, kCarriersReady);
    }
}

void SpawnItemPowerUp::Preload() { ReserveCarriers(); }

void SpawnItemPowerUp::Awake() {
    // `percent` is not among the reflected fields, so it takes its start from the loaded default
    // here.
    percent = defaulPercent;
    ReserveCarriers();
}

void SpawnItemPowerUp::SpawnItemPower() { SpawnItemPowerWithRoll(Random::Active().Range(0, 100)); }

GameObject* SpawnItemPowerUp::SpawnItemPowerWithRoll(int roll) {
    // A roll equal to `percent` still passes: at 70 the rolls 0 to 70 spawn, which is 71 of the
    // 100.
    if (roll > percent) return nullptr;
    if (spawnRandom && !arrBullet.empty()) {
        // The drawn gun overwrites `bullets` and stays there after the call. The upper bound of
        // Range is exclusive, so the size itself is never an index.
        bullets = arrBullet[static_cast<std::size_t>(Random::Active().Range(0, static_cast<int>(arrBullet.size())))];
    }
    Vec2 at{};
    // Place has to run before SetDirection below, because for a screen edge it also sets
    // `direction`.
    if (!Place(at)) return nullptr;
    GameObject* item = GameUtil::objectPoolSpawn(world(), objItemPower, at);
    if (!item) return nullptr;
    if (auto* move = item->GetComponentInChildren<MoveItemPower>(true)) move->SetDirection(direction);
    if (auto* carrier = item->GetComponentInChildren<DromeItem>(true)) carrier->itemBullet = std::string(LetterOf(bullets));
    return item;
}

bool SpawnItemPowerUp::Place(Vec2& at) {
    // With neither edge set, the fixed point is used and the configured `direction` is kept.
    if (!spawnLeft && !spawnRight) {
        at = posToSpawn;
        return true;
    }
    Camera2D* camera = world().FindObjectOfType<Camera2D>();
    if (!camera) {
        Log::Warning("SpawnItemPowerUp " + gameObject().name() + ": no camera to place the power item by");
        return false;
    }
    float halfWidth = GameContext::sizeBoundCam;
    if (halfWidth <= 0.0f) {
        // Before the camera helper has measured the screen, the screen's own shape stands in.
        float aspect = 16.0f / 9.0f;
        if (Engine* engine = Engine::Of(world())) {
            const RenderCanvas& canvas = engine->renderer().canvas();
            if (canvas.height() > 0) aspect = static_cast<float>(canvas.width()) / static_cast<float>(canvas.height());
        }
        // `orthographicSize` is half the view's height, so a size of 4.5 at 16:9 gives a half
        // width of 8.
        halfWidth = camera->orthographicSize * aspect;
    }
    const Vec2 c = camera->transform().position();
    // Left wins when both edges are set.
    direction = spawnLeft ? 1 : -1;
    // With the camera at x = 0 and a half width of 8, the carrier starts at -11 on the left or 11
    // on the right, and flies inward.
    const float x = spawnLeft ? c.x - (halfWidth + kBeyondEdge) : c.x + halfWidth + kBeyondEdge;
    at = {x, c.y + kAboveCamera};
    return true;
}

// There is no upper limit: from 70 in steps of 10, three calls reach 100, and from then on no roll
// can fail.
void SpawnItemPowerUp::SetPercentSpawnItem() { percent += deltaPercent; }

void SpawnItemPowerUp::ResetPercent() { percent = defaulPercent; }

}  // namespace sv
