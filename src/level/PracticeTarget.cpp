#include "level/PracticeTarget.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ShapeRenderer.h"

#include <algorithm>

namespace sv {

const MessageTable& PracticeTarget::Messages() const {
    static const MessageTable table{Answer<&PracticeTarget::TakeDamage>("TakeDamage"),
                                    Answer<&PracticeTarget::TakeDamageBoss>("TakeDamageBoss"),
                                    Answer<&PracticeTarget::TakeFreezing>("TakeFreezing"),
                                    Answer<&PracticeTarget::TargetNow>("TargetNow"),
                                    Answer<&PracticeTarget::StandUp>("StandUp")};
    return table;
}

void PracticeTarget::Reflect(FieldVisitor& v) {
    v.Field("maxHealth", maxHealth);
    v.Field("standUpDelay", standUpDelay);
}

void PracticeTarget::Start() { health = maxHealth; }

void PracticeTarget::TakeDamage(int damage) {
    if (health <= 0 || damage <= 0) return;  // a fallen target ignores hits until it stands up
    ++hits;
    health = std::max(0, health - damage);
    // Every hit is logged: the sandbox is where designers read damage numbers off a run.
    Log::Info("practice target " + gameObject().name() + " took " + std::to_string(damage) + ", " +
              std::to_string(health) + " left");
    if (health == 0) {
        Log::Info("practice target " + gameObject().name() + " down after " + std::to_string(hits) + " hits");
        if (auto* shape = gameObject().GetComponent<ShapeRenderer>()) shape->color.a = 0.35f;
        Invoke("StandUp", standUpDelay);
    }
}

void PracticeTarget::TakeDamageBoss(int damage) { TakeDamage(damage); }

void PracticeTarget::StandUp() {
    health = maxHealth;
    if (auto* shape = gameObject().GetComponent<ShapeRenderer>()) shape->color.a = 1.0f;
}

}  // namespace sv
