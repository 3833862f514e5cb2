#pragma once
#include <string>

#include "platform/Component.h"

namespace sv {

// The level timer: seconds of unpaused play, shown as m:ss. The victory rank reads
// `totalSecond`.
class TimeManager : public Component {
public:
    static inline TimeManager* current = nullptr;

    std::string_view TypeName() const override { return "TimeManager"; }
    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;

    // "2:05" for 125.9 s.
    static std::string Format(float seconds);

    float timer = 0.0f;
    int totalSecond = 0;
    // The two labels that show the time (objects by name or path; either may be missing).
    std::string textTime = "TextTime";
    std::string textTime2;

private:
    void Show();
    ObjectHandle labels_[2];
    int shownSecond_ = -1;
};

}  // namespace sv
