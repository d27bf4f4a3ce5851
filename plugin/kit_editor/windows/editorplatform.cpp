// The editor on Windows: a child window of the host's HWND, drawn with GDI+; its messages and
// its refresh timer come through the host's message loop.
#include "editorplatform.h"

#include <cstring>

#include "pluginterfaces/gui/iplugview.h"
#include "tovek/engine.h"
#include "tovek/platform/module_load.hpp"
#include "vstgui/win32/win32platform.h"

using namespace Steinberg;

namespace {

// The module's first load registers its window class with its own instance handle; the last
// unload unregisters it.
void startToolkit() {
  VSTGUI::IPlatformFactory* platform = VSTGUI::Win32::startPlatform(tovek::platform::module_handle());
  if (!platform) log_ffi_message("editor: the window class could not be registered");
  VSTGUI::setPlatformFactory(platform);
}
void stopToolkit() {
  VSTGUI::setPlatformFactory(nullptr);
  VSTGUI::Win32::stopPlatform();
}
[[maybe_unused]] const bool hooksSet = (tovek::platform::set_module_hooks(startToolkit, stopToolkit), true);

}  // namespace

namespace editor_platform {

VSTGUI::PlatformType windowType(FIDString type) {
  if (type && std::strcmp(type, kPlatformTypeHWND) == 0) return VSTGUI::PlatformType::kHWND;
  return VSTGUI::PlatformType::kDefault;
}

// The parent window is all a frame needs: Windows brings its messages and timers.
std::unique_ptr<VSTGUI::IPlatformFrameConfig> frameConfig(VSTGUI::PlatformType type, IPlugFrame*, bool& ok) {
  ok = type == VSTGUI::PlatformType::kHWND;
  return nullptr;
}

}  // namespace editor_platform
