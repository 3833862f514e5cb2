#pragma once
#include <string>

namespace sv {

// Key names of the two limited-time starter windows and what this run has done with them.
class StarterPackContext {
public:
    StarterPackContext() = delete;

    static constexpr int STARTTER_OFFER_OPEN = 1;

    static inline const std::string stringloadScene = "stringloadScene";
    static inline const std::string stringendDateStarter = "stringendDateStarter";
    static inline const std::string stringloadstartoffScene = "stringloadstartoffScene";
    static inline const std::string stringendDateStarterOffer = "stringendDateStarterOffer";
    static inline const std::string stringStarterOffer = "stringStarterOffer";
    static inline const std::string StarterCoinPack = "StarterCoinPack";

    // Mirrors of "stringloadScene" and "stringloadstartoffScene".
    static inline int loadScene = 0;
    static inline int startoffScene = 0;
    // A window was renewed in this run; the full popup has been shown in this run.
    static inline bool activeStarterPack = false;
    static inline bool openStarterPack = false;
};

}  // namespace sv
