#include "vst3factory.h"

#include "plugindescription.h"

#include "kit/pluginstructures.h"
#include "kit/vst3plugin.h"
#include "kit/wrappedcore.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "tovek/platform/export.hpp"
#include "vst3_glue/pluginfactory.h"

using namespace Steinberg;

namespace {

constexpr const char* kClassVersion = "1.0.0.001";
constexpr const char* kSdkVersion = "VST 3.7.7";

// Main thread only: the host scans and loads the module from one thread.
FUID* heldClassFuid = nullptr;
bool factoryInfoBuilt = false;
PFactoryInfo factoryInfo;
bool classInfoBuilt = false;
PClassInfo2 classInfo;

// A class id made after the last instance's terminate call is released with the module.
struct HeldClassFuidRelease {
  ~HeldClassFuidRelease() { deleteHeldClassFuid(); }
} heldClassFuidRelease;

uint8 byteOf(uint32 word, int index) { return static_cast<uint8>((word >> (8 * index)) & 0xFF); }

}  // namespace

FUnknown* createPluginInstance(void* /*context*/) { return static_cast<Vst::IAudioProcessor*>(new VST3Plugin); }

FUID* makeClassFuid() {
  delete heldClassFuid;
  heldClassFuid = new FUID;
  heldClassFuid->fromRegistryString(classUidString());
  return heldClassFuid;
}

void deleteHeldClassFuid() {
  delete heldClassFuid;
  heldClassFuid = nullptr;
}

const char* classSubCategories() { return pluginType() == kSynthPlugin ? "Instrument|Synth" : "Fx"; }

void buildClassId(TUID classId) {
  // The four words are the same on every system; their bytes are laid out as the SDK lays out a
  // class id there, so that the id's text form (which hosts store in projects) is the same
  // everywhere. Windows: the GUID layout, word 1 low byte first, word 2 as two 16-bit halves,
  // words 3 and 4 high byte first. Elsewhere: every word high byte first.
#if COM_COMPATIBLE
  static constexpr int word1[4] = {0, 1, 2, 3};
  static constexpr int word2[4] = {2, 3, 0, 1};
#else
  static constexpr int word1[4] = {3, 2, 1, 0};
  static constexpr int word2[4] = {3, 2, 1, 0};
#endif
  static constexpr int highFirst[4] = {3, 2, 1, 0};
  for (int i = 0; i < 4; ++i) classId[i] = static_cast<char>(byteOf(makeClassFuid()->getLong1(), word1[i]));
  for (int i = 0; i < 4; ++i) classId[4 + i] = static_cast<char>(byteOf(makeClassFuid()->getLong2(), word2[i]));
  for (int i = 0; i < 4; ++i) classId[8 + i] = static_cast<char>(byteOf(makeClassFuid()->getLong3(), highFirst[i]));
  for (int i = 0; i < 4; ++i) classId[12 + i] = static_cast<char>(byteOf(makeClassFuid()->getLong4(), highFirst[i]));
}

extern "C" TOVEK_EXPORT IPluginFactory* PLUGIN_API GetPluginFactory() {
  if (gPluginFactory) {
    gPluginFactory->addRef();
    return gPluginFactory;
  }
  if (!factoryInfoBuilt) {
    factoryInfo = PFactoryInfo(vendorName(), vendorUrl(), vendorEmail(), PFactoryInfo::kUnicode);
    factoryInfoBuilt = true;
  }
  auto* factory = new CPluginFactory(factoryInfo);
  gPluginFactory = factory;
  TUID classId;
  buildClassId(classId);
  if (!classInfoBuilt) {
    classInfo = PClassInfo2(classId, PClassInfo::kManyInstances, kVstAudioEffectClass, productName(), 0,
                            classSubCategories(), "", kClassVersion, kSdkVersion);
    classInfoBuilt = true;
  }
  factory->registerClass(&classInfo, createPluginInstance, nullptr);
  return factory;
}
