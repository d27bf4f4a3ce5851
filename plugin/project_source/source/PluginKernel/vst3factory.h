// The module's VST 3 factory: one instrument class, made by createPluginInstance.
#pragma once

#include "pluginterfaces/base/funknown.h"
#include "pluginterfaces/base/ipluginbase.h"

Steinberg::FUnknown* createPluginInstance(void* context);
// Parses classUidString into a newly made FUID that replaces the one held before.
Steinberg::FUID* makeClassFuid();
// The held FUID is released by an instance's terminate call, through deleteHeldClassFuid
// (kit/wrappedcore.h).
const char* classSubCategories();
// The 16 class id bytes: on every system their text form is 7D1C4A2E85F03B6DA914C06E2F3B8D57.
void buildClassId(Steinberg::TUID classId);

extern "C" Steinberg::IPluginFactory* PLUGIN_API GetPluginFactory();
