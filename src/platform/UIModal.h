#pragma once
#include "platform/Component.h"

namespace sv {

// Marks a dialog: while it is open, touches reach only the buttons inside it, so nothing under
// a dialog can be pressed by accident. The highest sorting order wins when several are open.
class UIModal : public Component {
public:
    std::string_view TypeName() const override { return "UIModal"; }
    void Reflect(FieldVisitor& v) override { v.Field("sortingOrder", sortingOrder); }
    int sortingOrder = 0;
};

}  // namespace sv
