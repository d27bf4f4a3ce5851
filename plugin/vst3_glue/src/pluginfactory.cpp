/*
 * Keeps the module's registered classes in a vector and answers the host's factory queries from
 * it. The class-info getters copy an entry's description by index, and createInstance finds an
 * entry by class id, calls its create function and hands out the interface asked for. The factory
 * starts with one reference, and release deletes it when the count reaches zero. Its destructor
 * then clears gPluginFactory if that still points at it.
 */
#include "vst3_glue/pluginfactory.h"

#include <cstring>

namespace Steinberg {

IPluginFactory* gPluginFactory = nullptr;

CPluginFactory::CPluginFactory(const PFactoryInfo& info) : factoryInfo(info) {}

CPluginFactory::~CPluginFactory() {
  // Only the factory that gPluginFactory names clears it, so destroying any other factory leaves
  // the global alone.
  if (gPluginFactory == this) gPluginFactory = nullptr;
}

bool CPluginFactory::registerClass(const PClassInfo2* info, CreateFunction createFunc, void* context) {
  // If either pointer is null, false is returned and nothing is stored. Duplicate class ids are
  // not checked, so the first matching entry wins in createInstance and isClassRegistered.
  if (!info || !createFunc) return false;
  classes.push_back(Entry{*info, createFunc, context});
  return true;
}

bool CPluginFactory::isClassRegistered(const FUID& cid) const {
  for (const Entry& entry : classes) {
    // A linear scan that compares each entry's 16-byte cid with the TUID form of the FUID.
    if (FUnknownPrivate::iidEqual(entry.info.cid, cid.toTUID())) return true;
  }
  return false;
}

tresult PLUGIN_API CPluginFactory::getFactoryInfo(PFactoryInfo* info) {
  if (!info) return kInvalidArgument;
  std::memcpy(info, &factoryInfo, sizeof(PFactoryInfo));
  return kResultOk;
}

int32 PLUGIN_API CPluginFactory::countClasses() { return static_cast<int32>(classes.size()); }

tresult PLUGIN_API CPluginFactory::getClassInfo(int32 index, PClassInfo* info) {
  // Indexes follow registration order, from 0 to countClasses() - 1. Any other index, or a null
  // info, gives kInvalidArgument.
  if (!info || index < 0 || index >= countClasses()) return kInvalidArgument;
  const PClassInfo2& c = classes[static_cast<size_t>(index)].info;
  *info = PClassInfo(c.cid, c.cardinality, c.category, c.name);
  return kResultOk;
}

tresult PLUGIN_API CPluginFactory::getClassInfo2(int32 index, PClassInfo2* info) {
  if (!info || index < 0 || index >= countClasses()) return kInvalidArgument;
  std::memcpy(info, &classes[static_cast<size_t>(index)].info, sizeof(PClassInfo2));
  return kResultOk;
}

tresult PLUGIN_API CPluginFactory::getClassInfoUnicode(int32 index, PClassInfoW* info) {
  if (!info || index < 0 || index >= countClasses()) return kInvalidArgument;
  // fromAscii widens the stored ASCII strings into the Unicode form of the description.
  info->fromAscii(classes[static_cast<size_t>(index)].info);
  return kResultOk;
}

tresult PLUGIN_API CPluginFactory::createInstance(FIDString cid, FIDString interfaceId, void** obj) {
  if (!obj) return kInvalidArgument;
  *obj = nullptr;
  // obj is already cleared at this point, so every failure below leaves it null.
  if (!cid || !interfaceId) return kInvalidArgument;
  for (const Entry& entry : classes) {
    if (!FUnknownPrivate::iidEqual(entry.info.cid, cid)) continue;
    FUnknown* instance = entry.create(entry.context);
    // A create function that returns null is reported as out of memory.
    if (!instance) return kOutOfMemory;
    // The instance's own reference is handed over through queryInterface, then dropped.
    tresult result = instance->queryInterface(interfaceId, obj);
    instance->release();
    // Whatever failure code queryInterface returns is mapped to kNoInterface, and obj is cleared.
    if (result != kResultOk) *obj = nullptr;
    return result == kResultOk ? kResultOk : kNoInterface;
  }
  // No registered entry carries this class id.
  return kNoInterface;
}

tresult PLUGIN_API CPluginFactory::setHostContext(FUnknown* /*context*/) { return kNotImplemented; }

tresult PLUGIN_API CPluginFactory::queryInterface(const TUID interfaceId, void** obj) {
  // Each match adds a reference through the macro. FUnknown is answered with the IPluginFactory
  // pointer.
  QUERY_INTERFACE(interfaceId, obj, IPluginFactory::iid, IPluginFactory)
  QUERY_INTERFACE(interfaceId, obj, IPluginFactory2::iid, IPluginFactory2)
  QUERY_INTERFACE(interfaceId, obj, IPluginFactory3::iid, IPluginFactory3)
  QUERY_INTERFACE(interfaceId, obj, FUnknown::iid, IPluginFactory)
  *obj = nullptr;
  return kNoInterface;
}

// atomicAdd returns the new count, and that is what the caller sees.
uint32 PLUGIN_API CPluginFactory::addRef() { return static_cast<uint32>(FUnknownPrivate::atomicAdd(refCount, 1)); }

uint32 PLUGIN_API CPluginFactory::release() {
  // The count starts at 1 at construction, so it reaches 0 only on the release that balances that
  // first reference.
  int32 left = FUnknownPrivate::atomicAdd(refCount, -1);
  if (left == 0) {
    delete this;
    return 0;
  }
  return static_cast<uint32>(left);
}

}  // namespace Steinberg
