#include "level/PracticeTarget.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ShapeRenderer.h"

#include <algorithm>
#include <charconv>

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

void PracticeTarget::Start() {
    health = maxHealth;
    // The longest line is the hit line: its words, the name and two numbers.
    line_.reserve(gameObject().name().size() + 64);
}

void PracticeTarget::AppendNumber(int n) {
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    line_.append(digits, end);
}

void PracticeTarget::TakeDamage(int damage) {
    if (health <= 0 || damage <= 0) return;  // a fallen target ignores hits until it stands up
    ++hits;
    health = std::max(0, health - damage);
    // Every hit is logged: the sandbox is where designers read damage numbers off a run.
    line_.assign("practice target ").append(gameObject().name()).append(" took ");
    AppendNumber(damage);
    line_.append(", ");
    AppendNumber(health);
    Log::Info(line_.append(" left"));
    if (health == 0) {
        line_.assign("practice target ").append(gameObject().name()).append(" down after ");
        AppendNumber(hits);
        Log::Info(line_.append(" hits"));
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
