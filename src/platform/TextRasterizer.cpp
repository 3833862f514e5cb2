#include "platform/TextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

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
    fonts_[pixelSize] = font;
    return font;
}

const TextRasterizer::Mask* TextRasterizer::Get(std::string_view text, int pixelSize) {
    if (!available() || text.empty()) return nullptr;
    pixelSize = std::clamp(pixelSize, 4, 512);
    std::string key = std::to_string(pixelSize) + '\x1f' + std::string(text);
    auto found = index_.find(key);
    if (found != index_.end()) {
        lru_.splice(lru_.begin(), lru_, found->second);
        return &found->second->second;
    }
    auto* font = static_cast<TTF_Font*>(FontFor(pixelSize));
    if (!font) return nullptr;
    SDL_Color white{255, 255, 255, 255};
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, key.c_str() + key.find('\x1f') + 1, white);
    if (!rendered) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!argb) return nullptr;
    Mask mask;
    mask.width = argb->w;
    mask.height = argb->h;
    mask.coverage.resize(static_cast<std::size_t>(mask.width) * mask.height);
    SDL_LockSurface(argb);
    for (int y = 0; y < mask.height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < mask.width; ++x) mask.coverage[static_cast<std::size_t>(y) * mask.width + x] = static_cast<std::uint8_t>(row[x] >> 24);
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    lru_.emplace_front(key, std::move(mask));
    index_[key] = lru_.begin();
    if (lru_.size() > kCacheLines) {
        index_.erase(lru_.back().first);
        lru_.pop_back();
    }
    return &lru_.front().second;
}

bool TextRasterizer::Measure(std::string_view text, int pixelSize, int& width, int& height) {
    const Mask* m = Get(text, pixelSize);
    if (!m) return false;
    width = m->width;
    height = m->height;
    return true;
}

bool TextRasterizer::Draw(PixelCanvas& canvas, float x, float y, std::string_view text, int pixelSize, Color color) {
    const Mask* m = Get(text, pixelSize);
    if (!m) return false;
    int ox = static_cast<int>(std::lround(x)), oy = static_cast<int>(std::lround(y));
    for (int row = 0; row < m->height; ++row) {
        for (int col = 0; col < m->width; ++col) {
            std::uint8_t a = m->coverage[static_cast<std::size_t>(row) * m->width + col];
            if (a == 0) continue;
            Color c = color;
            c.a *= static_cast<float>(a) / 255.0f;
            canvas.FillRect(static_cast<float>(ox + col), static_cast<float>(oy + row), 1.0f, 1.0f, c);
        }
    }
    return true;
}

}  // namespace sv
