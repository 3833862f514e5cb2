/*
 * Runs a weighted prize wheel whose result is settled before it moves. Spin picks the slot and the
 * exact stopping angle, Update only moves rotation_ between the stored start and end, and Finish
 * snaps to the end and reports the slot chosen earlier. Spin, SlotUnderPointer and Draw share one
 * convention, slot i centred under the pointer at i × 360 / n degrees, so a change to it must be
 * made in all three or the picture and the reported prize will disagree.
 */
#include "platform/PrizeWheel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/BitmapFont.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/World.h"

namespace sv {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

// Wraps an angle into 0 up to but not including 360. fmod keeps the sign of its input, so -30
// stays -30 and becomes 330. A tiny negative plus 360 can round to exactly 360, which the last
// line turns into 0.
float Normalised(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a < 0.0f) a += 360.0f;
    return a >= 360.0f ? 0.0f : a;
}

// A weight that cannot be won: zero, negative, or not a number at all.
float Usable(float weight) { return std::isfinite(weight) && weight > 0.0f ? weight : 0.0f; }

Color Lighter(Color c, float amount) {
    return {c.r + (1.0f - c.r) * amount, c.g + (1.0f - c.g) * amount, c.b + (1.0f - c.b) * amount, c.a};
}

// Falls back to the bitmap font when the size rounds below 4 pixels or the canvas cannot measure
// the text. There px is the screen size of one font pixel, chosen so that a glyph is as tall as
// the requested size.
void DrawCentredText(RenderCanvas& canvas, Vec2 centre, const std::string& text, float pixels, Color color) {
    if (text.empty()) return;
    int size = static_cast<int>(std::lround(pixels));
    int w = 0, h = 0;
    if (size >= 4 && canvas.TextSize(text, size, w, h)) {
        canvas.DrawTextLine(centre.x - static_cast<float>(w) * 0.5f, centre.y - static_cast<float>(h) * 0.5f, text, size, color);
        return;
    }
    float px = pixels / BitmapFont::kGlyphHeight;
    float width = static_cast<float>(BitmapFont::Width(text)) * px;
    canvas.DrawPixelText(centre.x - width * 0.5f, centre.y - BitmapFont::kGlyphHeight * px * 0.5f, text, px, color);
}

}  // namespace

PrizeWheel::PrizeWheel() {
    size = {560.0f, 560.0f};
    round = true;
}

void PrizeWheel::Reflect(FieldVisitor& v) {
    v.Field("slots", slots);
    v.Field("allowOneSpin", allowOneSpin);
    v.Field("spinAllowedAtStart", spinAllowedAtStart);
    v.Field("spinOnTap", spinOnTap);
    v.Field("spinDuration", spinDuration);
    v.Field("fullTurns", fullTurns);
    v.Field("ease", ease);
    v.Field("landingMargin", landingMargin);
    v.Field("labelSize", labelSize);
    v.Field("labelColor", labelColor);
    v.Field("rimColor", rimColor);
    v.Field("pointerColor", pointerColor);
    v.Field("interactable", interactable);
    v.Field("size", size);
    // The won slot's index goes to the target as this message (an int).
    v.Field("target", target);
    v.Field("message", message);
    ReflectSorting(v);
}

const MessageTable& PrizeWheel::Messages() const {
    static const MessageTable table{Answer<&PrizeWheel::SpinFromMessage>("Spin"),
                                    Answer<&PrizeWheel::AllowOneSpin>("AllowOneSpin"),
                                    Answer<&PrizeWheel::ResetSpin>("ResetSpin")};
    return table;
}

void PrizeWheel::Click() {
    if (spinOnTap) Spin();
}

bool PrizeWheel::CanSpin() const {
    // spent_ is set by every spin but counts only with allowOneSpin on. Until the first spin or
    // AllowOneSpin sets startChecked_, a wheel with spinAllowedAtStart off counts as spent;
    // ResetSpin does not lift that.
    if (spinning_) return false;
    bool spent = spent_ || (!startChecked_ && !spinAllowedAtStart);
    return !(allowOneSpin && spent);
}

void PrizeWheel::AllowOneSpin() {
    // The allowance is a flag, not a count: two calls still give one spin. A call while the wheel
    // turns allows the next spin once it stops.
    allowOneSpin = true;
    startChecked_ = true;
    spent_ = false;
}

void PrizeWheel::SetWeight(int slot, float weight) {
    if (slot < 0 || slot >= slotCount()) {
        Log::Warning("PrizeWheel on " + gameObject().name() + ": no slot " + std::to_string(slot) + " to weigh");
        return;
    }
    slots[static_cast<std::size_t>(slot)].weight = weight;
}

bool PrizeWheel::Spin() {
    if (!CanSpin()) return false;
    // Finite weights can still add up to infinity, so the total is tested as well as each weight.
    float total = 0.0f;
    for (const Slot& s : slots) total += Usable(s.weight);
    if (slots.empty() || !(total > 0.0f) || !std::isfinite(total)) {
        Log::Warning("PrizeWheel on " + gameObject().name() + ": no slot can be won (every weight is 0), spin refused");
        return false;
    }
    Random& random = Random::Active();
    // With weights 1, 3, 0, 6 the total is 10: a roll of 3.5 stops at slot 1 (reached 4), a roll
    // of 4.0 passes it, skips slot 2 and wins slot 3.
    const float roll = random.Value() * total;
    int won = -1;
    float reached = 0.0f;
    for (int i = 0; i < slotCount(); ++i) {
        float w = Usable(slots[static_cast<std::size_t>(i)].weight);
        if (w <= 0.0f) continue;
        reached += w;
        won = i;  // rounding can leave the roll at the very top: the last winnable slot takes it
        if (roll < reached) break;
    }

    const float step = 360.0f / static_cast<float>(slotCount());
    // The clamp keeps the stop off the slot's edges and half above zero. Eight slots are 45
    // degrees each, so a margin of 0.15 lands within 15.75 degrees of the middle.
    const float margin = std::clamp(landingMargin, 0.02f, 0.49f);
    const float half = step * (0.5f - margin);
    const float landing = static_cast<float>(won) * step + random.Range(-half, half);
    startRotation_ = Normalised(rotation_);
    rotation_ = startRotation_;
    // Clockwise, so the turn goes down: whole turns, then the rest of the way to the landing.
    const float rest = Normalised(startRotation_ - landing);
    // From 30 with landing 90, rest is 300 and five turns give 30 - 1800 - 300 = -2070, which
    // Finish normalises back to 90.
    endRotation_ = startRotation_ - 360.0f * static_cast<float>(std::clamp(fullTurns, 0, 100)) - rest;
    elapsed_ = 0.0;
    wonSlot_ = won;
    spinning_ = true;
    startChecked_ = true;
    spent_ = true;
    return true;
}

void PrizeWheel::Update() {
    if (!spinning_) return;
    // Real time: the wheel turns in the pause menu as anywhere else.
    elapsed_ += time().unscaledDeltaTime;
    // A negative, infinite or NaN duration counts as 0, so the spin ends at the next Update, not
    // inside Spin. The 1e-9 below absorbs rounding in the summed frame times, which could
    // otherwise cost an extra frame.
    const double duration = std::isfinite(spinDuration) ? std::max(0.0f, spinDuration) : 0.0;
    if (duration <= 0.0 || elapsed_ >= duration - 1e-9) {
        Finish();
        return;
    }
    float t = ApplyEase(EaseFromName(ease), static_cast<float>(elapsed_ / duration));
    rotation_ = startRotation_ + (endRotation_ - startRotation_) * t;
}

void PrizeWheel::Finish() {
    // The state is settled before anyone is told, so onWon may start another spin. The local copy
    // keeps the message below on the spin that just ended, even if wonSlot_ has changed by then.
    rotation_ = Normalised(endRotation_);
    spinning_ = false;
    const int won = wonSlot_;
    if (onWon) onWon(won);
    if (!message.empty()) {
        GameObject* to = target.empty() ? &gameObject() : world().Find(target);
        if (to) world().SendMessage(*to, message, MessageArg::Int(won));
        else Log::Warning("PrizeWheel on " + gameObject().name() + ": target \"" + target + "\" not found");
    }
}

int PrizeWheel::SlotUnderPointer() const {
    if (slots.empty()) return -1;
    const int n = slotCount();
    const float step = 360.0f / static_cast<float>(n);
    // Slots are centred on multiples of step, hence the added half. With eight slots a rotation of
    // 350 gives floor(7.78 + 0.5) = 8, which wraps to slot 0.
    int index = static_cast<int>(std::floor(Normalised(rotation_) / step + 0.5f));
    return ((index % n) + n) % n;
}

Color PrizeWheel::SlotColor(int index) const {
    const Color& own = slots[static_cast<std::size_t>(index)].color;
    if (own.a > 0.0f) return own;
    static constexpr Color palette[] = {
        {0.91f, 0.30f, 0.24f, 1.0f}, {0.95f, 0.61f, 0.07f, 1.0f}, {0.18f, 0.80f, 0.44f, 1.0f},
        {0.20f, 0.60f, 0.86f, 1.0f}, {0.61f, 0.35f, 0.71f, 1.0f}, {0.10f, 0.74f, 0.61f, 1.0f},
        {0.90f, 0.49f, 0.13f, 1.0f}, {0.20f, 0.29f, 0.37f, 1.0f},
    };
    constexpr int count = static_cast<int>(std::size(palette));
    // An odd slot count would put two equal colours side by side where the wheel closes.
    int pick = index % count;
    // With nine slots, index 8 would pick entry 0 like its neighbour slot 0, so it takes entry 4.
    if (index == slotCount() - 1 && slotCount() > 1 && pick == 0) pick = (count / 2);
    return palette[pick];
}

void PrizeWheel::Draw(DrawContext& context) {
    RenderCanvas& canvas = context.canvas;
    const Vec2 c = context.CanvasToScreen(transform().position());
    const float radius = std::max(1.0f, size.x * 0.5f * context.canvasScale);
    // Canvas angles turn counter-clockwise with y up; the screen's y runs down.
    auto at = [c](float degrees, float r) {
        return Vec2{c.x + r * std::cos(degrees * kDegToRad), c.y - r * std::sin(degrees * kDegToRad)};
    };

    canvas.FillCircle(c.x, c.y, radius * 1.07f, rimColor);
    const int n = slotCount();
    if (n == 1) {
        canvas.FillCircle(c.x, c.y, radius, SlotColor(0));
    } else if (n > 1) {
        const float step = 360.0f / static_cast<float>(n);
        // About one chord per 4 degrees: a 45 degree slot gets 12. The upper limit leaves room for
        // the two extra points, the centre and the closing edge point.
        const int segments = std::clamp(static_cast<int>(std::ceil(step / 4.0f)), 2, RenderCanvas::kMaxPolygonPoints - 2);
        Vec2 points[RenderCanvas::kMaxPolygonPoints];
        for (int i = 0; i < n; ++i) {
            // Slot 0 starts under the pointer; the rest follow clockwise.
            const float middle = 90.0f - static_cast<float>(i) * step + rotation_;
            const float from = middle - step * 0.5f;
            points[0] = c;
            for (int k = 0; k <= segments; ++k) points[k + 1] = at(from + step * static_cast<float>(k) / segments, radius);
            Color color = SlotColor(i);
            // The winner lights up only after the wheel stops, so the result is not given away
            // during the turn.
            if (!spinning_ && i == wonSlot_) color = Lighter(color, 0.35f);
            canvas.FillPolygon(points, segments + 2, color);
        }
    }
    const float textPixels = labelSize * context.canvasScale;
    // Labels get a pass of their own after all the wedges, so a wide label is not covered by the
    // next slot's fill.
    for (int i = 0; i < n; ++i) {
        const float middle = 90.0f - static_cast<float>(i) * (360.0f / static_cast<float>(n)) + rotation_;
        DrawCentredText(canvas, n == 1 ? c : at(middle, radius * 0.64f), slots[static_cast<std::size_t>(i)].label,
                        textPixels, labelColor);
    }
    canvas.FillCircle(c.x, c.y, radius * 0.15f, rimColor);
    canvas.FillCircle(c.x, c.y, radius * 0.09f, pointerColor);

    // The pointer hangs over the top of the rim, tip down into the wheel.
    const float half = radius * 0.09f;
    Vec2 outline[3] = {{c.x, c.y - radius * 0.86f}, {c.x - half * 1.35f, c.y - radius * 1.16f},
                       {c.x + half * 1.35f, c.y - radius * 1.16f}};
    canvas.FillPolygon(outline, 3, rimColor);
    Vec2 pointer[3] = {{c.x, c.y - radius * 0.90f}, {c.x - half, c.y - radius * 1.13f}, {c.x + half, c.y - radius * 1.13f}};
    Color pc = !interactable || !CanSpin() ? Lighter(disabledColor, 0.2f) : pointerColor;
    // CanSpin is false during a spin, which would grey the pointer while it is in use; this
    // restores its colour.
    if (spinning_) pc = pointerColor;
    canvas.FillPolygon(pointer, 3, pc);
}

}  // namespace sv
