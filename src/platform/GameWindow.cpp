/*
 * Opens an SDL window with a renderer, points the game's canvas at it for each frame and takes
 * both down again. Open sets up video, window and renderer in that order, and Close undoes them in
 * reverse. A failure on the way runs Close, so no half-opened window is left.
 */
#include "platform/GameWindow.h"

#include <SDL.h>

#include <string_view>

#include "platform/Log.h"
#include "platform/RenderCanvas.h"
#include "platform/Renderer.h"

namespace sv {

GameWindow::~GameWindow() { Close(nullptr); }

bool GameWindow::DisplayAvailable() {
    // Remembers whether video was already running, so that the probe leaves it as it found it.
    const bool wasUp = SDL_WasInit(SDL_INIT_VIDEO) != 0;
    if (!wasUp && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string_view name = driver ? driver : "";
    const bool real = !name.empty() && name != "dummy" && name != "offscreen";
    if (!wasUp) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return real;
}

bool GameWindow::Open(const char* title, int width, int height, bool resizable, bool vsync, std::string& error) {
    Close(nullptr);
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = SDL_GetError();
            return false;
        }
        // Close shuts video down only when this flag is set, so video started elsewhere keeps
        // running.
        startedVideo_ = true;
    }
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | (resizable ? SDL_WINDOW_RESIZABLE : 0);
    window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window_) {
        // SDL's message is copied before Close, whose own SDL calls could replace it.
        error = std::string("cannot open a window: ") + SDL_GetError();
        Close(nullptr);
        return false;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
    // The fallback does not ask for vsync.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        error = std::string("cannot draw to the window: ") + SDL_GetError();
        Close(nullptr);
        return false;
    }
    Log::Info("window drawn by SDL's " + rendererName() + " renderer");
    return true;
}

std::string GameWindow::rendererName() const {
    SDL_RendererInfo info{};
    if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0 || !info.name) return "";
    return info.name;
}

void GameWindow::Draw(Renderer& renderer, World& world, int x, int y, int w, int h) {
    if (!renderer_) return;
    RenderCanvas& canvas = renderer.canvas();
    canvas.Resize(w, h);
    canvas.AttachWindow(renderer_, x, y);
    renderer.Render(world);
    SDL_RenderPresent(renderer_);
}

void GameWindow::Close(Renderer* renderer) {
    if (renderer) renderer->canvas().AttachWindow(nullptr, 0, 0);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    // Cleared pointers make a second Close, such as the destructor's, do nothing.
    renderer_ = nullptr;
    window_ = nullptr;
    if (startedVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    startedVideo_ = false;
}

}  // namespace sv
