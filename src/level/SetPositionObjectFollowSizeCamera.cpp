/*
 * Keeps marker objects at the left and right edges of the camera's view and tells other code where
 * those edges are. Awake publishes the aspect ratio and registers the object as the ScreenEdges
 * service; Start then turns the configured names into handles, measures the view and places the
 * markers. Measure has to run before Pin, because Pin reads the half width that Measure leaves in
 * GameContext::sizeBoundCam. SetPositionBoundary repeats the measuring and placing, so a changed
 * orthographic size takes effect when it is called.
 */
#include "level/SetPositionObjectFollowSizeCamera.h"

#include <numeric>

#include "core/GameContext.h"
#include "platform/Camera2D.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Renderer.h"

namespace sv {

const MessageTable& SetPositionObjectFollowSizeCamera::Messages() const {
    static const MessageTable table{Answer<&SetPositionObjectFollowSizeCamera::SetPositionBoundary>("SetPositionBoundary")};
    return table;
}

void SetPositionObjectFollowSizeCamera::Reflect(FieldVisitor& v) {
    v.Field("arrObjectRight", arrObjectRight);
    v.Field("arrPosXRight", arrPosXRight);
    v.Field("arrObjectLeft", arrObjectLeft);
    v.Field("arrPosXLeft", arrPosXLeft);
}

// Divides both sides by their greatest common divisor: 1280 x 1024 share 256, which gives 5 : 4. A
// side of zero or less falls back to 16 : 9, so the divisor can't be zero.
Vec2 SetPositionObjectFollowSizeCamera::AspectRatioOf(int width, int height) {
    if (width <= 0 || height <= 0) return {16.0f, 9.0f};
    int g = std::gcd(width, height);
    return {static_cast<float>(width / g), static_cast<float>(height / g)};
}

// The game is shown at 16:9 in any window (with bars on the long side), so the screen it measures
// is the reference canvas, not the window: the edges must not move with a window's size.
void SetPositionObjectFollowSizeCamera::ScreenSize(int& width, int& height) const {
    width = 1920;
    height = 1080;
}

Camera2D* SetPositionObjectFollowSizeCamera::camera() const {
    if (auto* c = gameObject().GetComponent<Camera2D>()) return c;
    return world().FindObjectOfType<Camera2D>();
}

void SetPositionObjectFollowSizeCamera::Awake() {
    current = this;
    world().services().Register<ScreenEdges>(*this);
    int w = 0, h = 0;
    ScreenSize(w, h);
    aspectRatio = AspectRatioOf(w, h);
    ratio = aspectRatio.x / aspectRatio.y;
    GameContext::ratioCam = ratio;
}

void SetPositionObjectFollowSizeCamera::OnDestroy() {
    // An older instance destroyed after a newer one has awoken must not clear the newer one's
    // pointer.
    if (current == this) current = nullptr;
    world().services().Unregister<ScreenEdges>(*this);
}

namespace {

// The screen-edge marker other objects read as the current edge.
constexpr std::size_t kEdgeMarker = 1;

bool EdgeMarkerX(const std::vector<ObjectHandle>& markers, float& x) {
    if (markers.size() <= kEdgeMarker) return false;
    GameObject* marker = markers[kEdgeMarker].Get();
    if (!marker) return false;
    x = marker->transform().position().x;
    return true;
}

}  // namespace

// The left value may already be written when the right marker turns out to be missing, so the pair
// counts only when the result is true.
bool SetPositionObjectFollowSizeCamera::EdgesX(float& left, float& right) const {
    return EdgeMarkerX(leftObjects, left) && EdgeMarkerX(rightObjects, right);
}

void SetPositionObjectFollowSizeCamera::Start() {
    auto resolve = [this](const std::vector<std::string>& names, std::vector<ObjectHandle>& out) {
        for (const std::string& n : names) {
            GameObject* o = world().FindIncludingInactive(n);
            // An unknown name still takes a slot, with an empty handle: index i must keep matching
            // the offset at i, and index 1 must stay the edge marker.
            out.push_back(o ? o->handle() : ObjectHandle{});
        }
    };
    if (rightObjects.empty()) resolve(arrObjectRight, rightObjects);
    if (leftObjects.empty()) resolve(arrObjectLeft, leftObjects);
    Measure();
    Pin();
}

void SetPositionObjectFollowSizeCamera::Measure() {
    int w = 0, h = 0;
    ScreenSize(w, h);
    // Without a camera the last value stays, which is 5 at first.
    if (Camera2D* cam = camera()) orthorgrhicValue = cam->orthographicSize;
    GameContext::orthorgrhicValue = orthorgrhicValue;
    // Half the visible width in world units: a size of 5 gives 5 * 1920 / 1080, about 8.89.
    GameContext::sizeBoundCam = orthorgrhicValue * static_cast<float>(w) / static_cast<float>(h > 0 ? h : 1);
}

void SetPositionObjectFollowSizeCamera::Pin() {
    Camera2D* cam = camera();
    float cx = cam ? cam->transform().position().x : transform().position().x;
    for (std::size_t i = 0; i < rightObjects.size(); ++i) {
        GameObject* o = rightObjects[i].Get();
        if (!o) continue;
        float offset = i < arrPosXRight.size() ? arrPosXRight[i] : 0.0f;
        o->transform().SetPosition({cx + GameContext::sizeBoundCam + offset, o->transform().position().y});
    }
    for (std::size_t i = 0; i < leftObjects.size(); ++i) {
        GameObject* o = leftObjects[i].Get();
        if (!o) continue;
        float offset = i < arrPosXLeft.size() ? arrPosXLeft[i] : 0.0f;
        // A positive offset moves a marker to the right on this side too: with a half width of
        // 8.89, an offset of -1 puts it at cx - 9.89, beyond the left edge.
        o->transform().SetPosition({cx - (GameContext::sizeBoundCam - offset), o->transform().position().y});
    }
}

void SetPositionObjectFollowSizeCamera::SetPositionBoundary() {
    int w = 0, h = 0;
    ScreenSize(w, h);
    aspectRatio = AspectRatioOf(w, h);
    ratio = aspectRatio.x / aspectRatio.y;
    GameContext::ratioCam = ratio;
    Measure();
    Pin();
}

void SetPositionObjectFollowSizeCamera::SetDefaulPositionBoundary() { Invoke("SetPositionBoundary", 2.0f); }

// The object and its offset share an index, so both lists must be equally long beforehand. The
// object itself moves at the next Pin.
void SetPositionObjectFollowSizeCamera::SetPosXRight(GameObject& object, float offset) {
    rightObjects.push_back(object.handle());
    arrPosXRight.push_back(offset);
}

void SetPositionObjectFollowSizeCamera::SetPosXLeft(GameObject& object, float offset) {
    leftObjects.push_back(object.handle());
    arrPosXLeft.push_back(offset);
}

}  // namespace sv
