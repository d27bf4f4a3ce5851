#pragma once

#include "vstgui/platform/iplatformframe.h"

namespace VSTGUI::Win32 {

// The Windows platform of one module: frames in child windows of a host's HWND, drawn with
// GDI+, and timers on message-only windows. startPlatform registers the module's window class
// with the module's instance handle (an HINSTANCE) and answers the factory, or none when the
// class cannot be registered; stopPlatform unregisters it. Once per module load, each on the
// host's main thread.
IPlatformFactory* startPlatform(void* moduleInstance);
void stopPlatform();

}  // namespace VSTGUI::Win32
