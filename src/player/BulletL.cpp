#include "player/BulletL.h"

namespace sv {

void BulletL::Start() { ApplyData(); }

}  // namespace sv
