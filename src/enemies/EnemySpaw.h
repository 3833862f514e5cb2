#pragma once
#include <string>
#include <string_view>

#include "enemies/NameEnemy.h"
#include "platform/FieldVisitor.h"

namespace sv {

// One entry of a turn: how many of which kind, after what wait, and how strong.
struct EnemySpaw {
    NameEnemy selectEnemy = NameEnemy::EnemySpider;
    int number = 1;          // copies
    float timeSpaw = 0.0f;   // seconds to wait before this entry
    bool canMove = true;     // a gunner spawned with false stands still until it is seen
    float percentHP = 1.0f;  // health multiplier
    // A kind added after the wave table, by its template name; when set it wins over selectEnemy.
    std::string templateName;

    std::string_view TemplateName() const;
    void Reflect(FieldVisitor& v);
};

}  // namespace sv
