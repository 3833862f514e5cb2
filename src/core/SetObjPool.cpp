/*
 * Streams the map by laying the next pooled piece when this one comes into view and retiring this
 * one once it is out of view behind the player. The flag setpoolObj allows one laying per
 * appearance and is cleared by Rearm when the piece is retired. Ordinary pieces hide after a
 * delay; background pieces only set checkendCam and are hidden by Update once far enough back.
 */
#include "core/SetObjPool.h"

#include "core/BossMapState.h"
#include "core/LevelSession.h"
#include "core/NewObjectPoolerScript.h"
#include "core/PoolMap.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/TemplateLibrary.h"
#include "platform/World.h"

namespace sv {
GameObject* SetObjPool::PlayerTransform() {
    if (LevelSession* level = world().services().Find<LevelSession>()) return level->PlayerTransform();
    // Every piece asks; one line is enough to say why none of them will hide.
    static bool logged = false;
    if (!logged) Log::Warning("map streaming: no level controller to name the player");
    logged = true;
    return nullptr;
}

bool SetObjPool::MapVictory() { return world().services().Get<BossMapState>().MapVictory(); }

void SetObjPool::Reflect(FieldVisitor& v) {
    v.Field("sizeObj", sizeObj);
    v.Field("numobj", numobj);
    v.Field("setpoolObj", setpoolObj);
    v.Field("wall", wall);
    v.Field("checkendCam", checkendCam);
    v.Field("bgPool", bgPool);
    v.Field("poolMapBoss", poolMapBoss);
}

const MessageTable& SetObjPool::Messages() const {
    // These names must match the strings given to Invoke in this class.
    static const MessageTable table{Answer<&SetObjPool::SetPool>("SetPool"),
                                    Answer<&SetObjPool::HidePiece>("HidePiece")};
    return table;
}

void SetObjPool::Start() { Player(); }

const GameObject* SetObjPool::Player() {
    // The level controller may spawn its player after this piece started; ask again until known.
    if (const GameObject* known = posPlayer.Get()) return known;
    GameObject* player = PlayerTransform();
    if (player) posPlayer = player->handle();
    return player;
}

// Maps a piece's numobj to the pooler that supplies its successor. Kinds without a case, such as
// 5, give null, and SetPool then lays nothing.
NewObjectPoolerScript* SetObjPool::PoolerOfKind(PoolMap& map, int kind) {
    const GameObject& owner = map.gameObject();
    switch (kind) {
        case 1: return map.bg.Get(owner);
        case 2: return map.ground1.Get(owner);
        case 3: return map.centerground1.Get(owner);
        case 4: return map.ground2.Get(owner);
        case 6: return map.centerground3.Get(owner);
        case kKindBoxItem: return map.posBoxItem.Get(owner);
        default: return nullptr;
    }
}

void SetObjPool::OnBecameVisible() {
    if (setpoolObj) return;
    // Set before the delayed call rather than inside it, so becoming visible again during the
    // delay does not queue a second piece.
    setpoolObj = true;
    Invoke("SetPool", kLayDelay);
}

void SetObjPool::SetPool() {
    PoolMap* map = PoolMap::instance;
    if (!map) return;
    NewObjectPoolerScript* pooler = PoolerOfKind(*map, numobj);
    if (!pooler) return;
    GameObject* next = pooler->GetPooledObject();
    if (!next) {
        Log::Warning("map streaming: pooler " + pooler->gameObject().name() + " has no free piece");
        return;
    }
    if (numobj == kKindBoxItem) {
        // The follower comes from a pool and may still have its flag set from an earlier use;
        // clearing it lets it lay its own successor.
        if (auto* follower = next->GetComponent<SetObjPool>()) follower->setpoolObj = false;
    }
    const Vec2 here = transform().position();
    // Placed before activation so the piece does not appear for a moment where it was last used.
    // With sizeObj 20, a piece at x 40 puts the next at 60, at the same height.
    next->transform().SetPosition({here.x + sizeObj, here.y});
    next->SetActive(true);
    if (numobj == kKindBoxItem && !wall.empty()) {
        if (Engine* engine = Engine::Of(world())) {
            engine->templates().Instantiate(wall, {here.x + kWallOffset, here.y});
        }
    }
}

bool SetObjPool::LeftOfPlayer() {
    const GameObject* player = Player();
    // An unknown player gives false, so no piece is hidden until there is one to compare with.
    return player && transform().position().x < player->transform().position().x;
}

void SetObjPool::Rearm() { setpoolObj = false; }

void SetObjPool::OnBecameInvisible() {
    // An inactive object went out of sight because it was switched off, not because the view moved
    // on, so there is nothing to hide and only the flag is reset.
    if (!gameObject().activeInHierarchy()) {
        if (!bgPool) Rearm();
        return;
    }
    // A piece that leaves view on the player's right is still ahead, so it stays, with its flag
    // kept so it does not lay a second successor.
    if (!LeftOfPlayer()) return;
    if (!bgPool) Rearm();
    // After the boss map is won, its pieces stay in place.
    if (poolMapBoss && MapVictory()) return;
    Invoke("HidePiece", kLayDelay);
}

void SetObjPool::HidePiece() {
    if (bgPool) {
        checkendCam = true;
        return;
    }
    gameObject().SetActive(false);
}

void SetObjPool::Update() {
    if (!checkendCam) return;
    const GameObject* player = Player();
    if (!player) return;
    if (transform().position().x < player->transform().position().x - kBackgroundKeepDistance) {
        checkendCam = false;
        // Background pieces are skipped by both resets in OnBecameInvisible, so this is where they
        // become ready to lay again after reuse.
        Rearm();
        gameObject().SetActive(false);
    }
}

}  // namespace sv
