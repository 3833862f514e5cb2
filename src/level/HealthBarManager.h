#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Vec2.h"
#include "player/PlayerHealthBar.h"

namespace sv {

// The player's health as a row of segments. Each segment stands for the band of health just
// below its `Health`: full while the player has at least that much, partly filled inside the
// band, empty below it. Segments above the player's maximum health are hidden. The whole row
// turns yellow at 60 % and red at 30 % of the maximum.
class HealthBarManager : public Component, public PlayerHealthBar {
public:
    static inline HealthBarManager* current = nullptr;

    struct Bar {
        int Index = 0;
        float Health = 0.0f;     // the health at which this segment is full
        ObjectHandle imgChild;   // the fill (a UIImage)
        ObjectHandle imgParent;  // the frame (a UIImage)
    };

    std::string_view TypeName() const override { return "HealthBarManager"; }
    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    // A new maximum: the segments up to it are shown, full.
    void SetBar(float h) override;
    // After damage, and after healing, to health h.
    void TakeHealthBar(float h) override;
    void HealBar(float h) override;

    // The fill of segment i (0 when it has no fill image), for the colour and the share shown.
    float FillOf(std::size_t i) const;
    Color ColorOf(std::size_t i) const;
    bool Shown(std::size_t i) const;

    std::vector<Bar> bars;
    Color sprBlue{0.25f, 0.65f, 1.0f, 1.0f};
    Color sprYellow{1.0f, 0.82f, 0.2f, 1.0f};
    Color sprRed{0.95f, 0.22f, 0.18f, 1.0f};
    int maxIndex = 0;
    float totalHealth = 0.0f;

private:
    static constexpr float kBand = 10.0f;
    void SetFill(const Bar& bar, float fill);
    void Recolour(float h);
};

}  // namespace sv
