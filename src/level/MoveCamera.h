#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"

namespace sv {

class PuppetAnimation;

// The scrolling intro of a boss level: the camera's target slides right while a stand-in
// figure runs; the boss is placed on the way, and after it the real player takes over.
class MoveCamera : public Component {
public:
    std::string_view TypeName() const override { return "MoveCamera"; }
    const MessageTable& Messages() const override;
    void Reflect(FieldVisitor& v) override;
    void Start() override;
    void Update() override;

    void StartMove();
    void HandOver();

    float speed = 1.0f;
    float xIntro = 5.0f;
    float xBoss = 0.0f;
    float xStart = 0.0f, xStop = 0.0f, xSpawBoss = 0.0f;
    bool stSpawBoss = false;
    bool stmove = false;
    bool setidle = false;
    // Object names (scene data): intro figures (0 Meii, 1 Gordon), the configured figure for
    // other characters, the real player, the boss, its start point, the camera, the ready overlay.
    std::vector<std::string> playerintro;
    std::string defaultIntro;
    std::string player, boss, posBoss, cam, canvasReady;

private:
    GameObject* Named(const std::string& name) const;
    ObjectHandle figure_;
    PuppetAnimation* skeAnim_ = nullptr;
};

}  // namespace sv
