#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct SDL_Surface;

namespace sv {

// DejaVu Sans through SDL_ttf, one opened font per pixel size. The canvas turns what it
// renders into textures and keeps them, so a label that does not change is rendered once.
// Without the font (or SDL_ttf) callers fall back to the pixel font.
class TextRasterizer {
public:
    static TextRasterizer& Instance();

    bool available();
    // Width and height in pixels of a line at this pixel size; false without the font.
    bool Measure(std::string_view text, int pixelSize, int& width, int& height);
    // A line in white on transparent, for the caller to free; null without the font.
    SDL_Surface* Render(std::string_view text, int pixelSize);

    // Where the font is looked for; STORMVALE_FONT overrides.
    static std::vector<std::string> FontPaths();

private:
    TextRasterizer() = default;
    ~TextRasterizer();
    void* FontFor(int pixelSize);

    bool tried_ = false;
    bool ok_ = false;
    std::string fontPath_;
    std::unordered_map<int, void*> fonts_;
};

}  // namespace sv
