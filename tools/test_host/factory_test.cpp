/*
 * Checks the plug-in factory a host gets from the module: its vendor information, its single
 * instrument class and that class's id, how repeated requests share one factory, and what an
 * instance offers before and after initialize. Each test takes the factory from sharedModule() and
 * releases every reference it takes, because one test checks the reference counts themselves.
 * PluginInstance gives an instance whose component, processor and controller pointers the later
 * tests query.
 */
#include "plugin_instance.hpp"
#include "plugin_module.hpp"
#include "state_bytes.hpp"

#include <gtest/gtest.h>

#include <cstring>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace test_host {
namespace {

// Hosts store the class id's text form in their projects; it must read the same on every system.
constexpr const char* kClassIdText = "7D1C4A2E85F03B6DA914C06E2F3B8D57";
#if defined(_WIN32)
// Both branches hold the same id. The byte layout of a class id differs between Windows and other
// systems, so each table is what getClassInfo must return there, while the text form stays
// kClassIdText.
const uint8_t kClassId[16] = {0x2E, 0x4A, 0x1C, 0x7D, 0xF0, 0x85, 0x6D, 0x3B,
                              0xA9, 0x14, 0xC0, 0x6E, 0x2F, 0x3B, 0x8D, 0x57};
#else
const uint8_t kClassId[16] = {0x7D, 0x1C, 0x4A, 0x2E, 0x85, 0xF0, 0x3B, 0x6D,
                              0xA9, 0x14, 0xC0, 0x6E, 0x2F, 0x3B, 0x8D, 0x57};
#endif

TEST(Factory, ModuleLoadsAndEntersAsAHostLoadsIt) { ASSERT_TRUE(sharedModule().ok()) << sharedModule().error(); }

TEST(Factory, DescribesTheVendorWithUnicodeTexts) {
  IPluginFactory* factory = sharedModule().factory();
  ASSERT_NE(factory, nullptr);
  PFactoryInfo info;
  ASSERT_EQ(factory->getFactoryInfo(&info), kResultOk);
  EXPECT_STREQ(info.vendor, "Quorlin Audio");
  EXPECT_NE(info.url[0], '\0');
  EXPECT_NE(std::strchr(info.email, '@'), nullptr);
  EXPECT_EQ(info.flags, PFactoryInfo::kUnicode);
  factory->release();
}

// Two calls give one pointer holding two references: the first release leaves 1 and the second 0.
// A later call must then build a working factory again.
TEST(Factory, TwoCallsShareOneFactoryUntilItsLastReleaseThenANewOneServes) {
  IPluginFactory* first = sharedModule().factory();
  IPluginFactory* second = sharedModule().factory();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second);
  EXPECT_EQ(second->release(), 1u);
  EXPECT_EQ(first->release(), 0u);

  IPluginFactory* renewed = sharedModule().factory();
  ASSERT_NE(renewed, nullptr);
  ASSERT_EQ(renewed->countClasses(), 1);
  PClassInfo info;
  ASSERT_EQ(renewed->getClassInfo(0, &info), kResultOk);
  EXPECT_EQ(std::memcmp(info.cid, kClassId, 16), 0);
  renewed->release();
}

TEST(Factory, RegistersOneInstrumentClass) {
  IPluginFactory* factory = sharedModule().factory();
  ASSERT_NE(factory, nullptr);
  EXPECT_EQ(factory->countClasses(), 1);
  IPluginFactory2* factory2 = nullptr;
  ASSERT_EQ(factory->queryInterface(IPluginFactory2::iid, reinterpret_cast<void**>(&factory2)), kResultOk);
  PClassInfo2 info;
  ASSERT_EQ(factory2->getClassInfo2(0, &info), kResultOk);
  EXPECT_EQ(std::memcmp(info.cid, kClassId, 16), 0);
  // 0x7FFFFFFF is the SDK's kManyInstances, meaning any number of instances.
  EXPECT_EQ(info.cardinality, 0x7FFFFFFF);
  EXPECT_STREQ(info.category, "Audio Module Class");
  EXPECT_STREQ(info.name, "Tovek");
  EXPECT_EQ(info.classFlags, 0u);
  EXPECT_STREQ(info.subCategories, "Instrument|Synth");
  EXPECT_STREQ(info.vendor, "");
  EXPECT_STREQ(info.version, "1.0.0.001");
  EXPECT_STREQ(info.sdkVersion, "VST 3.7.7");
  // Index 1 lies past the single class, so the call must fail.
  EXPECT_NE(factory2->getClassInfo2(1, &info), kResultOk);
  factory2->release();
  factory->release();
}

TEST(Factory, TheClassIdReadsAsTheSameTextOnEverySystem) {
  IPluginFactory* factory = sharedModule().factory();
  ASSERT_NE(factory, nullptr);
  PClassInfo info;
  ASSERT_EQ(factory->getClassInfo(0, &info), kResultOk);
  // Room for 32 hex digits plus the terminator.
  char8 text[33] = {};
  FUID::fromTUID(info.cid).toString(text);
  EXPECT_STREQ(text, kClassIdText);
  factory->release();
}

TEST(Factory, AnUnknownClassIdMakesNothing) {
  IPluginFactory* factory = sharedModule().factory();
  ASSERT_NE(factory, nullptr);
  TUID other{};
  // Starts non-null so the test can see that a failed createInstance clears it.
  void* object = reinterpret_cast<void*>(1);
  EXPECT_NE(factory->createInstance(other, IComponent::iid, &object), kResultOk);
  EXPECT_EQ(object, nullptr);
  factory->release();
}

TEST(Factory, AnInstanceHasNoEngineBeforeItIsInitialised) {
  PluginInstance plugin;
  ASSERT_TRUE(plugin.created());
  // Before initialize there are no parameters and no state, and processing fails. After initialize
  // the state is kStateSize bytes.
  EXPECT_EQ(plugin.controller->getParameterCount(), 0);
  EXPECT_TRUE(plugin.getState().empty());
  EXPECT_NE(plugin.process(16).result, kResultOk);

  ASSERT_EQ(plugin.initialize(), kResultOk);
  EXPECT_EQ(plugin.getState().size(), kStateSize);
}

TEST(Factory, TheComponentOffersEveryInterfaceOfASingleComponent) {
  PluginInstance plugin;
  ASSERT_TRUE(plugin.created());
  // The one component object must also answer for the processor and controller interfaces, since
  // both parts are a single class. Each interface obtained is released in the loop.
  const FUID* interfaces[] = {&IComponent::iid,      &IAudioProcessor::iid, &IProcessContextRequirements::iid,
                              &IEditController::iid, &IMidiMapping::iid,    &IPluginBase::iid,
                              &FUnknown::iid};
  for (const FUID* wanted : interfaces) {
    FUnknown* object = nullptr;
    EXPECT_EQ(plugin.component->queryInterface(wanted->toTUID(), reinterpret_cast<void**>(&object)), kResultOk);
    if (object) object->release();
  }
}

// A module that reports SDK 3.7 or later must answer this; the plug-in reads no process context.
TEST(Factory, TheProcessorAsksForNothingOfTheProcessContext) {
  PluginInstance plugin;
  ASSERT_TRUE(plugin.created());
  IProcessContextRequirements* requirements = nullptr;
  ASSERT_EQ(plugin.processor->queryInterface(IProcessContextRequirements::iid, reinterpret_cast<void**>(&requirements)),
            kResultOk);
  ASSERT_NE(requirements, nullptr);
  // 0 asks for no field of the process context.
  EXPECT_EQ(requirements->getProcessContextRequirements(), 0u);
  requirements->release();
}

}  // namespace
}  // namespace test_host
