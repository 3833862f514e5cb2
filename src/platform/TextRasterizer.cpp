/*
 * Measures and draws single lines of text through SDL_ttf, from one shared instance. Both calls go
 * through available() first, which searches for a font file and starts SDL_ttf at most once, and
 * then take the font for the clamped size from a cache that fills on demand.
 */
#include "platform/TextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "platform/Log.h"

namespace sv {

TextRasterizer& TextRasterizer::Instance() {
    static TextRasterizer instance;
    return instance;
}

TextRasterizer::~TextRasterizer() {
    // Fonts are closed while SDL_ttf is still running, so this loop has to stay ahead of TTF_Quit.
    for (auto& [size, font] : fonts_) TTF_CloseFont(static_cast<TTF_Font*>(font));
    if (ok_) TTF_Quit();
}

std::vector<std::string> TextRasterizer::FontPaths() {
    std::vector<std::string> paths;
    if (const char* env = std::getenv("STORMVALE_FONT"); env && *env) paths.emplace_back(env);
    paths.emplace_back("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    paths.emplace_back("/usr/share/fonts/TTF/DejaVuSans.ttf");
    return paths;
}

bool TextRasterizer::available() {
    if (tried_) return ok_;
    // Set before the search, so a failure is remembered too: it is logged once and not tried
    // again.
    tried_ = true;
    for (const std::string& p : FontPaths()) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(p, ec)) {
            fontPath_ = p;
            break;
        }
    }
    if (fontPath_.empty()) {
        Log::Warning("no DejaVu Sans font found (package fonts-dejavu-core); text uses the pixel font");
        return false;
    }
    if (TTF_Init() != 0) {
        Log::Warning(std::string("text: ") + TTF_GetError() + "; text uses the pixel font");
        return false;
    }
    ok_ = true;
    return true;
}

void* TextRasterizer::FontFor(int pixelSize) {
    auto it = fonts_.find(pixelSize);
    if (it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(fontPath_.c_str(), pixelSize);
    if (!font) Log::Warning(std::string("text: ") + TTF_GetError());
    else TTF_SetFontHinting(font, TTF_HINTING_NORMAL);
    // A failed open is stored as null, so that size is not opened or logged again.
    fonts_[pixelSize] = font;
    return font;
}

bool TextRasterizer::Measure(std::string_view text, int pixelSize, int& width, int& height) {
    if (!available() || text.empty()) return false;
    // A size of 2 is opened as 4 and 1000 as 512, which also limits the cache to 509 fonts.
    auto* font = static_cast<TTF_Font*>(FontFor(std::clamp(pixelSize, 4, 512)));
    std::string line(text);
    return font && TTF_SizeUTF8(font, line.c_str(), &width, &height) == 0;
}

SDL_Surface* TextRasterizer::Render(std::string_view text, int pixelSize) {
    if (!available() || text.empty()) return nullptr;
    auto* font = static_cast<TTF_Font*>(FontFor(std::clamp(pixelSize, 4, 512)));
    if (!font) return nullptr;
    // The copy adds the closing zero that the C call needs and a string_view may lack.
    std::string line(text);
    return TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
}

}  // namespace sv
