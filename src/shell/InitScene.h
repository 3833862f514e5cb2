#pragma once

namespace sv {

class Engine;

// The first scene of the build: it creates the managers that live for the whole program (the
// table loader now; the ad, purchase and social managers, the clip bank and the toast as they
// are built) and hands over to the next scene.
class InitScene {
public:
    static constexpr const char* kSceneName = "Init";
    static void Build(Engine& engine);
    // Where the first scene hands over.
    static const char* NextScene();
};

}  // namespace sv
