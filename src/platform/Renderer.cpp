#include "platform/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/BitmapFont.h"
#include "platform/Camera2D.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Renderable.h"
#include "platform/UIScrollList.h"
#include "platform/World.h"

namespace sv {

void Renderer::Render(World& world) {
    Camera2D* camera = world.FindObjectOfType<Camera2D>();
    DrawContext context{canvas_};
    float height = static_cast<float>(canvas_.height());
    // The reference canvas keeps its aspect: scale to fit the output height.
    context.canvasScale = height / 1080.0f;
    Color background{0.0f, 0.0f, 0.0f, 1.0f};
    if (camera) {
        context.cameraCenter = camera->transform().position();
        context.pixelsPerUnit = height / (2.0f * std::max(0.01f, camera->orthographicSize));
        background = camera->backgroundColor;
    }
    canvas_.Clear(background);

    drawList_.clear();
    std::uint32_t sequence = 0;
    for (const auto& object : world.objects()) {
        if (object->destroyPending() || !object->activeInHierarchy()) continue;
        for (const auto& c : object->components()) {
            if (auto* r = c->AsRenderable(); r && r->enabled())
                drawList_.push_back({r, r->IsUI(), r->sortingLayer, r->sortingOrder, sequence++});
        }
    }
    // std::sort needs no scratch memory, unlike stable_sort: a frame allocates nothing.
    std::sort(drawList_.begin(), drawList_.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.ui != b.ui) return !a.ui;
        if (a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.sequence < b.sequence;
    });
    Vec2 viewMin{}, viewMax{};
    bool haveView = ViewRect(world, viewMin, viewMax);
    for (const DrawItem& item : drawList_) {
        // World shapes need a camera; without one only the UI is drawn.
        if (!item.ui) {
            if (!haveView) continue;
            Vec2 lo, hi;
            item.renderable->WorldBounds(lo, hi);
            if (hi.x < viewMin.x || lo.x > viewMax.x || hi.y < viewMin.y || lo.y > viewMax.y) continue;
        }
        // Content of a scroll list shows only inside its window.
        const UIScrollList* list = nullptr;
        if (item.ui) {
            for (const GameObject* o = item.renderable->gameObject().parent(); o && !list; o = o->parent())
                list = o->GetComponent<UIScrollList>();
        }
        if (list) {
            Vec2 c = context.CanvasToScreen(list->transform().position());
            float w = list->viewportSize.x * context.canvasScale, h = list->viewportSize.y * context.canvasScale;
            canvas_.Clip(static_cast<int>(std::lround(c.x - w * 0.5f)), static_cast<int>(std::lround(c.y - h * 0.5f)),
                         static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h)));
        }
        item.renderable->Draw(context);
        if (list) canvas_.Unclip();
    }
    if (!notice_.empty()) DrawNotice(context.canvasScale);
    canvas_.Flush();
}

void Renderer::DrawNotice(float canvasScale) {
    const float size = 30.0f * canvasScale;
    canvas_.FillRect(0.0f, 0.0f, static_cast<float>(canvas_.width()), size * 1.6f, Color{0.35f, 0.05f, 0.05f, 0.85f});
    const Color ink{1.0f, 0.95f, 0.85f, 1.0f};
    // The line is `size` tall, in DejaVu Sans or else the pixel font, inside its bar.
    if (!canvas_.DrawTextLine(size * 0.5f, size * 0.3f, notice_, static_cast<int>(std::lround(size)), ink))
        canvas_.DrawPixelText(size * 0.5f, size * 0.3f, notice_, size / BitmapFont::kGlyphHeight, ink);
}

bool Renderer::ViewRect(const World& world, Vec2& min, Vec2& max) const {
    Camera2D* camera = world.FindObjectOfType<Camera2D>();
    if (!camera) return false;
    float halfH = camera->orthographicSize;
    // The game's view is exactly 16:9 whatever the canvas rounds to: what is on screen counts in
    // the game, so a window a pixel off must not see a sliver more.
    float halfW = halfH * 16.0f / 9.0f;
    Vec2 c = camera->transform().position();
    min = c - Vec2{halfW, halfH};
    max = c + Vec2{halfW, halfH};
    return true;
}

void Renderer::Watch(World& world) {
    if (watchedWorld_ == world.serial() && watchedVersion_ == world.contentsVersion()) return;
    watched_.clear();
    shown_.clear();
    for (const auto& object : world.objects()) {
        bool first = true;
        for (const auto& c : object->components()) {
            auto* r = c->AsRenderable();
            if (!r || r->IsUI()) continue;
            if (r->visible) shown_.push_back(watched_.size());
            watched_.push_back({object.get(), object->id(), r, first});
            first = false;
        }
    }
    watchedWorld_ = world.serial();
    watchedVersion_ = world.contentsVersion();
}

void Renderer::UpdateVisibility(World& world) {
    Vec2 viewMin{}, viewMax{};
    bool haveView = ViewRect(world, viewMin, viewMax);
    hasView_ = haveView;
    Watch(world);
    // Objects a visibility receiver makes wait for the next pass, as the list holds still; one
    // that ends objects at once leaves it unsafe, and the pass stops there.
    const std::uint64_t removals = world.removals();
    // The drawables in object order, as the live objects come: a receiver may switch objects
    // on or off, and those further on are taken as they are when the pass reaches them.
    stillShown_.clear();
    std::size_t nextShown = 0;
    const std::vector<GameObject*>& live = world.liveObjects();
    std::uint64_t edits = world.liveObjectEdits();
    std::size_t from = 0;  // watched_ before this are done
    for (std::size_t k = 0; k < live.size();) {
        const std::uint64_t id = live[k]->id();
        std::size_t begin = from;
        while (begin < watched_.size() && watched_[begin].objectId < id) ++begin;
        if (nextShown < shown_.size() && shown_[nextShown] < begin) ForgetUpTo(nextShown, begin);
        std::size_t i = begin;
        for (; i < watched_.size() && watched_[i].objectId == id; ++i) {
            const Watched& w = watched_[i];
            Renderable* r = w.renderable;
            if (!w.object->destroyPending()) {
                bool inView = false;
                if (r->enabled() && haveView) {
                    Vec2 lo, hi;
                    r->WorldBounds(lo, hi);
                    inView = !(hi.x < viewMin.x || lo.x > viewMax.x || hi.y < viewMin.y || lo.y > viewMax.y);
                }
                if (inView != r->visible) {
                    r->visible = inView;
                    if (w.drivesObject) world.SetVisible(*w.object, inView);
                    // Objects a visibility receiver makes wait for the next pass, as the list
                    // holds still; one that ends objects at once leaves it unsafe, and the pass
                    // stops there.
                    if (world.removals() != removals) {
                        watchedVersion_ = 0;  // seen anew from the drawables themselves
                        return;
                    }
                }
            }
            if (r->visible) stillShown_.push_back(i);
        }
        while (nextShown < shown_.size() && shown_[nextShown] < i) ++nextShown;
        from = i;
        if (world.liveObjectEdits() == edits) {
            ++k;
            continue;
        }
        edits = world.liveObjectEdits();
        k = static_cast<std::size_t>(
            std::upper_bound(live.begin(), live.end(), id,
                             [](std::uint64_t v, const GameObject* o) { return v < o->id(); }) -
            live.begin());
    }
    ForgetUpTo(nextShown, watched_.size());
    shown_.swap(stillShown_);
}

void Renderer::ForgetUpTo(std::size_t& next, std::size_t end) {
    for (; next < shown_.size() && shown_[next] < end; ++next) {
        const Watched& w = watched_[shown_[next]];
        // A switched-off object forgets it was seen without being told, so it hears "visible"
        // again when it comes back into view; one being destroyed is left as it is.
        if (w.object->destroyPending()) stillShown_.push_back(shown_[next]);
        else w.renderable->visible = false;
    }
}

bool Renderer::SavePng(const std::string& path) {
    std::vector<std::uint32_t> argb;
    if (!canvas_.ReadPixels(argb)) return false;
    // Copy into a tightly packed RGB surface so the file carries no alpha or padding quirks.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, canvas_.width(), canvas_.height(), 24, SDL_PIXELFORMAT_RGB24);
    if (!surface) {
        Log::Error(std::string("screenshot: ") + SDL_GetError());
        return false;
    }
    auto* bytes = static_cast<std::uint8_t*>(surface->pixels);
    for (int y = 0; y < canvas_.height(); ++y) {
        for (int x = 0; x < canvas_.width(); ++x) {
            std::uint32_t p = argb[static_cast<std::size_t>(y) * canvas_.width() + x];
            std::uint8_t* d = bytes + y * surface->pitch + x * 3;
            d[0] = static_cast<std::uint8_t>(p >> 16);
            d[1] = static_cast<std::uint8_t>(p >> 8);
            d[2] = static_cast<std::uint8_t>(p);
        }
    }
    // The last bytes reach the disk only when the file is closed, so a full disk shows there.
    bool ok = false;
    if (SDL_RWops* file = SDL_RWFromFile(path.c_str(), "wb")) {
        ok = IMG_SavePNG_RW(surface, file, 0) == 0;
        ok = SDL_RWclose(file) == 0 && ok;
    }
    if (!ok) Log::Error("screenshot " + path + ": " + SDL_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace sv
