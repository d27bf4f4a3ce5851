#include "vstgui/platform/iplatformframe.h"

namespace VSTGUI {

namespace {
// Set and read on the host's main thread only.
IPlatformFactory* installed = nullptr;
}  // namespace

void setPlatformFactory(IPlatformFactory* factory) { installed = factory; }

IPlatformFactory* getPlatformFactory() { return installed; }

}  // namespace VSTGUI
