/*
 * Describes one gun's allowance record to the visitor, field by field.
 */
#include "core/AmmoData.h"

namespace sv {

void AmmoData::Reflect(FieldVisitor& v) {
    v.Field("GunID", GunID);
    v.Field("BaseAmmo", BaseAmmo);
    v.Field("CurrentAmmo", CurrentAmmo);
}

}  // namespace sv
