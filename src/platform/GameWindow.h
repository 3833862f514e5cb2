#pragma once
#include <string>

struct SDL_Renderer;
struct SDL_Window;

namespace sv {

class Renderer;
class World;

// A window and the SDL renderer that draws into it: the accelerated one (the GPU, or OpenGL on a
// CPU rasteriser) where the machine has it, SDL's software renderer where it has not.
class GameWindow {
public:
    GameWindow() = default;
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // False, with the reason, when no window or renderer can be made (no display).
    bool Open(const char* title, int width, int height, bool resizable, bool vsync, std::string& error);
    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    // SDL's name for the renderer ("opengl", "software", ...).
    std::string rendererName() const;

    // One frame of the game into the area (x, y, w, h) of the window's output, bars round it;
    // shown at once. The renderer's canvas keeps drawing here until Close.
    void Draw(Renderer& renderer, World& world, int x, int y, int w, int h);
    // Hands the renderer's canvas back to its own software target first, as its textures go
    // with the window's renderer.
    void Close(Renderer* renderer);

    // Whether SDL's video has a real display to open windows on (not its dummy or offscreen driver).
    static bool DisplayAvailable();

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool startedVideo_ = false;
};

}  // namespace sv
