/*
 * Stores one wave entry through a field visitor, passing the enum as an int, and picks the
 * template to spawn.
 */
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
    v.Field("templateName", templateName);
}

// The view may point into templateName, so it must not outlive this entry.
std::string_view EnemySpaw::TemplateName() const {
    return templateName.empty() ? NameEnemyTemplate(selectEnemy) : std::string_view(templateName);
}

}  // namespace sv
