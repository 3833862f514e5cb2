#pragma once
// The reference-canvas widgets: UIImage, UILabel, UIButton, UIToggle, UISlider, UIJoystick, UIModal. Each is centred on its object's
// position (canvas pixels, origin bottom-left).
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "platform/UIJoystick.h"
#include "platform/UILabel.h"
#include "platform/UIModal.h"
#include "platform/UIScrollList.h"
#include "platform/UISlider.h"
#include "platform/UIToggle.h"
