/*
 * Maps template names to a set-up function and a counted flag. The flag is settled at
 * registration, so Counted later just reads it; only unregistered names go to the wave table then.
 */
#include "enemies/EnemyKinds.h"

#include "enemies/NameEnemy.h"

namespace sv {
namespace {

// A registered kind the wave table does not know holds its way up, as nearly every kind does.
bool CountsWhenRegistered(std::string_view templateName) {
    return NameEnemyFromTemplate(templateName) ? NameEnemyCounted(templateName) : true;
}

}  // namespace

void EnemyKinds::Register(std::string_view templateName, SetUp setUp, std::optional<bool> counted) {
    // Registering a name again replaces both its set-up and its flag.
    kinds_.insert_or_assign(std::string(templateName), Kind{setUp, counted.value_or(CountsWhenRegistered(templateName))});
}

bool EnemyKinds::Has(std::string_view templateName) const { return kinds_.find(templateName) != kinds_.end(); }

void EnemyKinds::SetUpSpawned(GameObject& enemy, std::string_view templateName, const WaveOrder& order) const {
    auto it = kinds_.find(templateName);
    if (it != kinds_.end() && it->second.setUp) it->second.setUp(enemy, order);
}

bool EnemyKinds::Counted(std::string_view templateName) const {
    auto it = kinds_.find(templateName);
    return it != kinds_.end() ? it->second.counted : NameEnemyCounted(templateName);
}

EnemyKinds& EnemyKinds::Global() {
    // Built on first use, so kinds may register during static initialisation in any order.
    static EnemyKinds kinds;
    return kinds;
}

}  // namespace sv
