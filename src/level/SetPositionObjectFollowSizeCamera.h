#pragma once
#include <string>
#include <vector>

#include "core/ScreenEdges.h"
#include "platform/Component.h"

namespace sv {

class Camera2D;

// Measures what the camera shows and pins marker objects just beyond the screen edges, so
// enemies and knock-backs know where the screen ends. Index 1 of each side is the one other
// objects read as the current edge.
class SetPositionObjectFollowSizeCamera : public Component, public ScreenEdges {
public:
    static inline SetPositionObjectFollowSizeCamera* current = nullptr;

    std::string_view TypeName() const override { return "SetPositionObjectFollowSizeCamera"; }
    const MessageTable& Messages() const override;
    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SetPositionBoundary();
    void SetDefaulPositionBoundary();
    void SetPosXRight(GameObject& object, float offset);
    void SetPosXLeft(GameObject& object, float offset);

    // The pinned edge markers' x (index 1 of each side).
    bool EdgesX(float& left, float& right) const override;

    // The smallest whole-number ratio for a screen size, e.g. 16 : 9 for 1920 x 1080.
    static Vec2 AspectRatioOf(int width, int height);

    std::vector<std::string> arrObjectRight;  // object names, resolved at start
    std::vector<float> arrPosXRight;
    std::vector<std::string> arrObjectLeft;
    std::vector<float> arrPosXLeft;
    float orthorgrhicValue = 5.0f;
    Vec2 aspectRatio{16.0f, 9.0f};
    float ratio = 16.0f / 9.0f;

    // The pinned objects themselves (what other code reads as the edges).
    std::vector<ObjectHandle> rightObjects;
    std::vector<ObjectHandle> leftObjects;

private:
    void Measure();
    void Pin();
    Camera2D* camera() const;
    void ScreenSize(int& width, int& height) const;
};

}  // namespace sv
