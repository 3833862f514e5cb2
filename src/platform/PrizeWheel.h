#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/Ease.h"
#include "platform/UIButton.h"

namespace sv {

// A prize wheel on the reference canvas: equal coloured slots with labels, a pointer at the top.
// Each slot has a weight, its chance of being won; a weight of 0 (or less) never wins.
//
// Spin() draws the winner by weight from the game's random source at once, then turns the wheel
// clockwise for `spinDuration` seconds of real time (so it turns in a paused game), slowing down,
// and stops with the pointer inside the won slot; only then is the won slot reported, to
// `onWon` and, when set, as `message` (its index) to the `target` object. A tap on the wheel
// spins it when `spinOnTap` is set.
//
// With `allowOneSpin` the wheel takes one spin and refuses more until AllowOneSpin() or
// ResetSpin(); with `spinAllowedAtStart` off that first spin also waits for AllowOneSpin().
class PrizeWheel : public UIButton {
public:
    struct Slot {
        std::string label;
        float weight = 1.0f;
        // Alpha 0 (as left by Slot{label, weight}) takes the wheel's palette; note Color{} is white.
        Color color{0.0f, 0.0f, 0.0f, 0.0f};
        void Reflect(FieldVisitor& v) {
            v.Field("label", label);
            v.Field("weight", weight);
            v.Field("color", color);
        }
    };

    PrizeWheel();

    std::string_view TypeName() const override { return "PrizeWheel"; }
    void Reflect(FieldVisitor& v) override;
    const MessageTable& Messages() const override;
    void Update() override;
    void Draw(DrawContext& context) override;
    void Click() override;

    // Settings (the wheel's diameter is the button's `size.x`).
    std::vector<Slot> slots;
    bool allowOneSpin = false;
    bool spinAllowedAtStart = true;
    bool spinOnTap = true;
    float spinDuration = 4.0f;  // real seconds
    int fullTurns = 5;          // whole turns before the last part of a turn
    std::string ease = "OutCubic";
    float landingMargin = 0.15f;  // part of a slot (0.02..0.49) kept clear of its edges where the pointer stops
    float labelSize = 34.0f;      // canvas pixels
    Color labelColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color rimColor{0.16f, 0.12f, 0.22f, 1.0f};
    Color pointerColor{1.0f, 0.85f, 0.2f, 1.0f};

    // Draws the winner and starts turning. False, with nothing changed, while a spin is running,
    // when the allowed spin is spent, or when no slot can be won (logged).
    bool Spin();
    bool IsSpinning() const { return spinning_; }
    // Allows one spin, and from now on one spin per allowance.
    void AllowOneSpin();
    // Gives back the spent spin.
    void ResetSpin() { spent_ = false; }
    bool CanSpin() const;

    // Sets a slot's weight; a spin already turning keeps its winner.
    void SetWeight(int slot, float weight);
    int slotCount() const { return static_cast<int>(slots.size()); }
    // The slot of the running spin, or of the last one once it stopped; -1 before any.
    int wonSlot() const { return wonSlot_; }
    // The wheel's turn, degrees counter-clockwise; slot i sits under the pointer at i × 360 / n.
    float rotation() const { return rotation_; }
    int SlotUnderPointer() const;

    std::function<void(int slot)> onWon;

private:
    void SpinFromMessage() { Spin(); }
    void Finish();
    Color SlotColor(int index) const;

    float rotation_ = 0.0f;
    float startRotation_ = 0.0f;
    float endRotation_ = 0.0f;
    double elapsed_ = 0.0;  // real seconds into the spin; summed in double so n frames make n steps
    bool spinning_ = false;
    bool spent_ = false;
    bool startChecked_ = false;
    int wonSlot_ = -1;
};

}  // namespace sv
