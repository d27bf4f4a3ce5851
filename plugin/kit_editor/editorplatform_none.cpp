// A system without a drawing backend yet: no window type is supported, so hosts show their
// generic parameter editor.
#include "editorplatform.h"

namespace editor_platform {

VSTGUI::PlatformType windowType(Steinberg::FIDString) { return VSTGUI::PlatformType::kDefault; }

std::unique_ptr<VSTGUI::IPlatformFrameConfig> frameConfig(VSTGUI::PlatformType, Steinberg::IPlugFrame*, bool& ok) {
  ok = false;
  return nullptr;
}

}  // namespace editor_platform
