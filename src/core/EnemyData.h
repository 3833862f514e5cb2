#pragma once
#include <string>

#include "platform/FieldVisitor.h"

namespace sv {

// The design numbers of one enemy kind.
// Members are saved in this order.
struct EnemyData {
    int EnemyID = 0;  // the kind id enemy templates look their record up by
    std::string NameEnemy;
    float HealthEnemy = 0.0f;
    float SpeedEnemy = 0.0f;
    int DamageEnemy = 0;  // contact or melee damage
    int DamageBullet = 0;
    float SpeedBullet = 0.0f;

    bool operator==(const EnemyData&) const = default;
    void Reflect(FieldVisitor& v);
};

}  // namespace sv
