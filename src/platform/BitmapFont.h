#pragma once
#include <cstdint>
#include <string_view>

namespace sv {

// The game's own 5x7 pixel font, printable ASCII; other characters draw as '?'.
class BitmapFont {
public:
    static constexpr int kGlyphWidth = 5;
    static constexpr int kGlyphHeight = 7;
    static constexpr int kAdvance = 6;  // glyph plus one column of spacing

    // Row bits of a glyph; bit 4 is the leftmost column.
    static const std::uint8_t* Glyph(char c);
    // Width in font pixels of a line of text.
    static int Width(std::string_view text) {
        return text.empty() ? 0 : static_cast<int>(text.size()) * kAdvance - 1;
    }
};

}  // namespace sv
