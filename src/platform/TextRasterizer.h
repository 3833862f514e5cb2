#pragma once
#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/PixelCanvas.h"

namespace sv {

// Text in DejaVu Sans through SDL_ttf, drawn into our pixel canvas. Rendered lines are cached
// as coverage masks, so a label that does not change costs a blend per frame, not a render.
// Without the font (or SDL_ttf) callers fall back to the bitmap font.
class TextRasterizer {
public:
    static TextRasterizer& Instance();

    bool available();
    // Width and height in pixels of a line at this pixel size.
    bool Measure(std::string_view text, int pixelSize, int& width, int& height);
    // Draws with the top-left corner at (x, y).
    bool Draw(PixelCanvas& canvas, float x, float y, std::string_view text, int pixelSize, Color color);

    // Where the font is looked for; STORMVALE_FONT overrides.
    static std::vector<std::string> FontPaths();

private:
    struct Mask {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> coverage;
    };
    TextRasterizer() = default;
    ~TextRasterizer();
    const Mask* Get(std::string_view text, int pixelSize);
    void* FontFor(int pixelSize);

    bool tried_ = false;
    bool ok_ = false;
    std::string fontPath_;
    std::unordered_map<int, void*> fonts_;
    std::list<std::pair<std::string, Mask>> lru_;
    std::unordered_map<std::string, std::list<std::pair<std::string, Mask>>::iterator> index_;
    static constexpr std::size_t kCacheLines = 256;
};

}  // namespace sv
