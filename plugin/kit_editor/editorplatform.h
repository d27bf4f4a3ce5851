#pragma once

#include <memory>

#include "pluginterfaces/base/funknown.h"
#include "vstgui/platform/iplatformframe.h"

namespace Steinberg {
class IPlugFrame;
}

// What the editor's view needs of the system it runs on; one source file per system.
namespace editor_platform {

// The toolkit's name for a host window type this system's editor opens in; kDefault for any
// other type.
VSTGUI::PlatformType windowType(Steinberg::FIDString type);

// What opening a frame needs beyond the parent window (on Linux the host's run loop, which the
// host offers on its plug-in frame). Sets ok to false, and logs why, when the host lacks it.
std::unique_ptr<VSTGUI::IPlatformFrameConfig> frameConfig(VSTGUI::PlatformType type, Steinberg::IPlugFrame* frame,
                                                          bool& ok);

}  // namespace editor_platform
