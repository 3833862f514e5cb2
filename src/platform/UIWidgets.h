#pragma once
// The reference-canvas widgets: UIImage, UILabel, UIButton. Each is centred on its object's
// position (canvas pixels, origin bottom-left).
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "platform/UILabel.h"
