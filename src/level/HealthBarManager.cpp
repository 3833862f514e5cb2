/*
 * Turns a health value into the fills and colour of a row of segment images. SetBar comes first:
 * it stores the maximum, shows the segments within it and sets maxIndex, the number of leading
 * segments later calls touch. TakeHealthBar and HealBar then adjust the fills, and all three end
 * by recolouring the row. Other code can reach it through the PlayerHealthBar service or the
 * static current.
 */
#include "level/HealthBarManager.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/UIImage.h"
#include "platform/World.h"

namespace sv {

void HealthBarManager::Reflect(FieldVisitor& v) {
    v.Field("sprBlue", sprBlue);
    v.Field("sprYellow", sprYellow);
    v.Field("sprRed", sprRed);
}

void HealthBarManager::Awake() {
    current = this;
    // The player sets its bar as it loads its data, which can be before this HUD starts.
    world().services().Register<PlayerHealthBar>(*this);
}

void HealthBarManager::OnDestroy() {
    // If another instance has since taken over current, its registration must survive this one's
    // destruction.
    if (current != this) return;
    current = nullptr;
    world().services().Unregister<PlayerHealthBar>(*this);
}

void HealthBarManager::SetBar(float h) {
    totalHealth = h;
    maxIndex = 0;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        // With segments at 10, 20 and 30, a maximum of 25 shows two and leaves maxIndex at 2. This
        // relies on bars being in ascending Health order.
        const bool shown = bars[i].Health <= h;
        for (ObjectHandle part : {bars[i].imgParent, bars[i].imgChild}) {
            if (GameObject* o = part.Get()) o->SetActive(shown);
        }
        if (shown) {
            maxIndex = static_cast<int>(i) + 1;
            SetFill(bars[i], 1.0f);
        }
    }
    Recolour(h);
}

void HealthBarManager::TakeHealthBar(float h) {
    // A negative maxIndex is raised to 0 first, as the cast would make it huge.
    const std::size_t n = std::min(bars.size(), static_cast<std::size_t>(std::max(0, maxIndex)));
    for (std::size_t i = 0; i < n; ++i) {
        const Bar& bar = bars[i];
        // At h = 34 the segment at 50 empties and the one at 40 gets (34 - 30) / 10 = 0.4.
        if (bar.Health > h + kBand) SetFill(bar, 0.0f);
        else if (bar.Health - kBand <= h && h < bar.Health) SetFill(bar, (h - (bar.Health - kBand)) / kBand);
        // A segment the player still has all of keeps its fill.
    }
    Recolour(h);
}

void HealthBarManager::HealBar(float h) {
    const std::size_t n = std::min(bars.size(), static_cast<std::size_t>(std::max(0, maxIndex)));
    for (std::size_t i = 0; i < n; ++i) {
        const Bar& bar = bars[i];
        if (bar.Health <= h) {
            SetFill(bar, 1.0f);
        } else if (bar.Index == 1 || bar.Index == 2) {
            // These two fill over 20 points: a Health of 20 at h = 15 gives 15 / 20 = 0.75.
            if (bar.Health - 2.0f * kBand < h) SetFill(bar, (h - (bar.Health - 2.0f * kBand)) / (2.0f * kBand));
        } else if (bar.Health - kBand <= h) {
            SetFill(bar, (h - (bar.Health - kBand)) / kBand);
        }
    }
    Recolour(h);
}

void HealthBarManager::SetFill(const Bar& bar, float fill) {
    GameObject* o = bar.imgChild.Get();
    if (!o) return;
    if (auto* image = o->GetComponent<UIImage>()) image->fillAmount = std::clamp(fill, 0.0f, 1.0f);
}

void HealthBarManager::Recolour(float h) {
    // A bar set to no health at all has nothing to be a share of: it reads as full.
    const float share = totalHealth > 0.0f ? h / totalHealth : 1.0f;
    // Both limits are inclusive: 30 of 100 is already red, 60 is yellow.
    const Color c = share <= 0.3f ? sprRed : (share <= 0.6f ? sprYellow : sprBlue);
    const std::size_t n = std::min(bars.size(), static_cast<std::size_t>(std::max(0, maxIndex)));
    for (std::size_t i = 0; i < n; ++i) {
        GameObject* o = bars[i].imgChild.Get();
        if (!o) continue;
        if (auto* image = o->GetComponent<UIImage>()) image->color = c;
    }
}

float HealthBarManager::FillOf(std::size_t i) const {
    if (i >= bars.size()) return 0.0f;
    GameObject* o = bars[i].imgChild.Get();
    auto* image = o ? o->GetComponent<UIImage>() : nullptr;
    return image ? image->fillAmount : 0.0f;
}

// A bad index or a missing image gives a default Color.
Color HealthBarManager::ColorOf(std::size_t i) const {
    if (i >= bars.size()) return {};
    GameObject* o = bars[i].imgChild.Get();
    auto* image = o ? o->GetComponent<UIImage>() : nullptr;
    return image ? image->color : Color{};
}

bool HealthBarManager::Shown(std::size_t i) const {
    if (i >= bars.size()) return false;
    GameObject* o = bars[i].imgParent.Get();
    return o && o->activeSelf();
}

}  // namespace sv
