#pragma once

#include "vstgui/platform/iplatformframe.h"

namespace VSTGUI::Cairo {

// The Linux platform: frames in child windows of a host's X11 window (X11EmbedWindowID, through
// an X11::FrameConfig with the host's run loop), drawn with cairo; timers on that run loop.
IPlatformFactory& x11PlatformFactory();

}  // namespace VSTGUI::Cairo
