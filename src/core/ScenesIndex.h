#pragma once

namespace sv {

// The build indices the game loads by number, and the one the loading scene goes to next.
class ScenesIndex {
public:
    ScenesIndex() = delete;

    static inline int sceneIndex = 2;

    static constexpr int HOME = 2;
    static constexpr int STAGE1 = 4, STAGE2 = 5, STAGE3 = 6, STAGE4 = 7, STAGE5_BOSS = 8;
    static constexpr int STAGE6 = 9, STAGE7 = 10, STAGE8 = 11, STAGE9 = 12, STAGE10_BOSS = 13;
    static constexpr int STAGE11 = 14, STAGE12 = 15, STAGE13 = 16, STAGE14 = 17, STAGE15_BOSS = 18;

    // Level n (1..15) lives at build index n + 3.
    static constexpr int OfLevel(int level) { return level + 3; }
};

}  // namespace sv
