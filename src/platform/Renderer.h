#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/RenderCanvas.h"
#include "platform/Vec2.h"

namespace sv {

class GameObject;
class Renderable;
class World;

// Draws the world through its camera and then the UI onto its canvas, at the output size.
class Renderer {
public:
    Renderer(int width, int height) : canvas_(width, height) {
        // Room for a busy fight from the start: growing the list one doubling at a time made the
        // first frames of every level allocate.
        drawList_.reserve(kDrawListRoom);
        shown_.reserve(kDrawListRoom);
        stillShown_.reserve(kDrawListRoom);
    }

    void Render(World& world);
    // Tells objects when they come into or leave the camera's view; runs every frame, drawn or
    // not, so headless runs behave as windowed ones.
    void UpdateVisibility(World& world);
    // The world rectangle the main camera shows; false without a camera.
    bool ViewRect(const World& world, Vec2& min, Vec2& max) const;
    // Whether the last visibility pass had a camera: without one nothing is ever visible, and
    // "never seen" tells an object nothing.
    bool hasView() const { return hasView_; }
    RenderCanvas& canvas() { return canvas_; }
    void Resize(int width, int height) { canvas_.Resize(width, height); }
    // Writes the last frame as a PNG; false with a log line on failure.
    bool SavePng(const std::string& path);

    // A line drawn across the top of every frame, over the game, while it is not empty: what
    // the player must know whatever screen is up (progress not being saved).
    void SetNotice(std::string_view text) {
        if (notice_ != text) notice_ = text;
    }
    const std::string& notice() const { return notice_; }

private:
    void DrawNotice(float canvasScale);
    std::string notice_;
    bool hasView_ = false;
    // Every object's world drawables in object order, the first of each marked as the one whose
    // visibility the object hears; rebuilt only when the world's contents change.
    struct Watched {
        GameObject* object;
        std::uint64_t objectId;
        Renderable* renderable;
        bool drivesObject;
    };
    std::vector<Watched> watched_;
    // Which of watched_ were seen last pass, in list order: the pass walks the live objects'
    // drawables and, of the others, only these (to forget they were seen).
    std::vector<std::size_t> shown_;
    std::vector<std::size_t> stillShown_;
    // Forgets having seen the drawables of shown_ from shown_[next] up to watched index end,
    // whose objects were not live when the pass came to them.
    void ForgetUpTo(std::size_t& next, std::size_t end);
    std::uint64_t watchedWorld_ = 0;
    std::uint64_t watchedVersion_ = 0;
    void Watch(World& world);
    static constexpr std::size_t kDrawListRoom = 2048;
    RenderCanvas canvas_;
    struct DrawItem {
        Renderable* renderable;
        bool ui;
        int sortingLayer;
        int sortingOrder;
        std::uint32_t sequence;  // creation order breaks ties, so equal orders draw stably
    };
    std::vector<DrawItem> drawList_;
};

}  // namespace sv
