#include "enemies/EnemySpaw.h"

namespace sv {

void EnemySpaw::Reflect(FieldVisitor& v) {
    int kind = static_cast<int>(selectEnemy);
    v.Field("selectEnemy", kind);
    if (v.IsReading()) selectEnemy = static_cast<NameEnemy>(kind);
    v.Field("number", number);
    v.Field("timeSpaw", timeSpaw);
    v.Field("canMove", canMove);
    v.Field("percentHP", percentHP);
}

}  // namespace sv
