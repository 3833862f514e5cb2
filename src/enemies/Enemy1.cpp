/*
 * Steers a ground walker whose direction follows from the way it faces. The spawner or the wall
 * probe sets the facing, and UpdateEnemy turns it into a horizontal speed of -1 or 1 on each
 * update before the shared base moves the body. Health, pooling and the switching of hit boxes
 * stay with the base, which these overrides call first and then extend.
 */
#include "enemies/Enemy1.h"

#include "core/CombatNames.h"
#include "enemies/EnemyKinds.h"
#include "enemies/EnemyParts.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "player/ProjectileCombat.h"

namespace sv {

void Enemy1::Reflect(FieldVisitor& v) {
    Enemys::Reflect(v);
    v.Field("posCheckWall", posCheckWall);
    ProjectileCombat::ReflectMask(v, "layerBoundary", layerBoundary);
    v.Field("boxDame", boxDame);
}

const MessageTable& Enemy1::Messages() const {
    static const MessageTable table{Enemys::Messages(), {Answer<&Enemy1::TakeDie>(CombatNames::Messages::TakeDie)}};
    return table;
}

void Enemy1::Start() {
    Enemys::Start();
    // Walkers of one wave spread out instead of marching in step.
    runSpeed = Random::Active().Range(kRunSpeedMin, kRunSpeedMax);
}

void Enemy1::SetDirectionEnemy(bool isLeft) {
    SetFacing(isLeft);
    normalizedHorizontalSpeed = isLeft ? -1.0f : 1.0f;
}

void Enemy1::SetUpFromWave(const WaveOrder& order) {
    // The order names the spawner's side, so isLeft true gives SetDirectionEnemy(false) and a walk
    // to the right.
    SetDirectionEnemy(!order.isLeft);
    isActive = true;
    percentHP = order.percentHP;
}

void Enemy1::UpdateEnemy() {
    // Set again on every update, so a turn made anywhere through the facing also turns the walk.
    normalizedHorizontalSpeed = faceIsLeft ? -1.0f : 1.0f;
    UpdateCharacter();
}

void Enemy1::CheckJump() {
    RaycastHit2D hit = ProbeWall(posCheckWall, layerBoundary);
    if (!hit) return;
    GameObject& wall = hit.collider->gameObject();
    if (wall.CompareTag(CombatNames::Tags::CanJump)) {
        Jump();
    } else if (wall.CompareTag(CombatNames::Tags::CanotJump)) {
        // The speed is changed along with the facing so that the two agree before the next
        // UpdateEnemy. Walls with neither tag are ignored.
        SetFacing(!faceIsLeft);
        normalizedHorizontalSpeed = faceIsLeft ? -1.0f : 1.0f;
    }
}

void Enemy1::OnBecameInvisible() {
    Enemys::OnBecameInvisible();
    // A dead walker keeps its facing.
    if (!isDie) FacePlayer();
}

void Enemy1::DisableBoxDame() {
    Enemys::DisableBoxDame();
    // The base handles its own box; the contact box is a separate part and has to be switched with
    // it in both directions.
    EnemyParts::Show(Part(boxDame), false);
}

void Enemy1::EnableBoxDame() {
    Enemys::EnableBoxDame();
    EnemyParts::Show(Part(boxDame), true);
}

void Enemy1::TakeDie() { DeSpawEnemy(); }

}  // namespace sv
