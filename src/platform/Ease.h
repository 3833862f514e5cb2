#pragma once
#include <string_view>

namespace sv {

enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InBack, OutBack, InOutBack,
    OutElastic,
};

// Maps progress 0..1 to eased progress (back and elastic overshoot outside 0..1 on purpose).
float ApplyEase(Ease ease, float t);
// "OutBack" and the like, for templates; unknown names read as Linear.
Ease EaseFromName(std::string_view name);

}  // namespace sv
