/*
 * Reflect names each member to the visitor in declaration order, step number first.
 */
#include "core/HPPlayerUpgradeData.h"

namespace sv {

void HPPlayerUpgradeData::Reflect(FieldVisitor& v) {
    v.Field("NoUpgrade", NoUpgrade);
    v.Field("Price", Price);
    v.Field("UpgradeInfo", UpgradeInfo);
    v.Field("PercentIncrease", PercentIncrease);
}

}  // namespace sv
