#pragma once
#include <string_view>

#include "platform/Component.h"

namespace sv {

// Keeps the first object that carries it across every scene change; a later one (the next
// visit to the scene that made the first) removes itself as soon as it is created.
class DontDestroyObject : public Component {
public:
    ~DontDestroyObject() override;

    std::string_view TypeName() const override { return "DontDestroyObject"; }
    void Awake() override;
    void OnDestroy() override;

    // Whether a kept object is alive now.
    static bool created;

private:
    static DontDestroyObject* kept_;
    void Release();
};

}  // namespace sv
