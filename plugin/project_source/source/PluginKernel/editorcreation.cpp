// The editor request. The editor (view toolkit, PluginEditor) is not part of this build yet:
// until it is, the plug-in offers no view and hosts show their generic parameter editor.
#include "kit/vst3plugin.h"

using namespace Steinberg;

IPlugView* PLUGIN_API VST3Plugin::createView(FIDString /*name*/) { return nullptr; }
