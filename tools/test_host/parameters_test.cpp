/*
 * Tests the edit controller's parameter list as a host sees it: count and order, each entry's info
 * against the expected table, conversion between plain and normalized values, answers to unknown
 * indices and IDs, the single root unit, the state before initialize, clamping of normalized
 * values and the MIDI controller mapping. The Parameters fixture creates a PluginInstance and
 * initializes it in SetUp, so every fixture test starts from an initialized plug-in at its
 * defaults. Only ParametersBeforeInitialize builds its own instance and never initializes it. The
 * parameterized suites derive from the fixture and share that setup.
 */
#include "expected_parameters.hpp"
#include "plugin_instance.hpp"

#include "pluginterfaces/base/ustring.h"
#include "pluginterfaces/vst/ivstmidicontrollers.h"
#include "pluginterfaces/vst/ivstunits.h"

#include <gtest/gtest.h>

#include <ostream>

#include <climits>
#include <cmath>
#include <cstdint>
#include <string>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace test_host {
namespace {

// UString's constructor takes a non-const pointer, hence the cast. The 256-byte buffer leaves room
// for all 128 characters of a String128.
std::string ascii(const String128 text) {
  char buffer[256];
  UString(const_cast<TChar*>(text), 128).toAscii(buffer, sizeof buffer);
  return buffer;
}

class Parameters : public ::testing::Test {
 protected:
  // An ASSERT failing in SetUp stops the test before its body, so every body may use
  // plugin.controller and plugin.component.
  void SetUp() override {
    ASSERT_TRUE(plugin.created());
    ASSERT_EQ(plugin.initialize(), kResultOk);
  }
  PluginInstance plugin;
};

// 80 of the plug-in's own, 128 MIDI controllers, aftertouch, pitch bend and bypass.
TEST_F(Parameters, HostSeesTheListThenTheMidiParametersThenBypass) {
  // 80 + 130 + 1 = 211: the 130 are controllers 0 to 127, then aftertouch and pitch bend.
  ASSERT_EQ(plugin.controller->getParameterCount(), 80 + 130 + 1);
  ParameterInfo info{};
  // List index 80 + k carries ID 1000 + k. For example, k = 128 is index 208, ID 1128, titled
  // "midiAT".
  for (int32 k = 0; k < 130; ++k) {
    ASSERT_EQ(plugin.controller->getParameterInfo(80 + k, info), kResultOk);
    EXPECT_EQ(info.id, static_cast<ParamID>(1000 + k));
    const std::string name = k < 128 ? "midiCC_" + std::to_string(k) : k == 128 ? "midiAT" : "midiPB";
    EXPECT_EQ(ascii(info.title), name);
    // Controller 7 is the only MIDI parameter whose default is 1.0.
    EXPECT_EQ(info.defaultNormalizedValue, k == 7 ? 1.0 : 0.0) << name;
    // Reached through the MIDI mapping; an automation list shows only the synthesizer's own.
    EXPECT_FALSE(info.flags & ParameterInfo::kCanAutomate) << name;
  }
  // Index 210 is the last one, the bypass parameter.
  ASSERT_EQ(plugin.controller->getParameterInfo(210, info), kResultOk);
  EXPECT_EQ(info.id, 0x20000u);
  EXPECT_EQ(ascii(info.title), "Bypass");
  EXPECT_TRUE(info.flags & ParameterInfo::kIsBypass);
  EXPECT_TRUE(info.flags & ParameterInfo::kCanAutomate);
}

TEST_F(Parameters, EachListEntryHasItsIdNameUnitsRangeDefaultAndKind) {
  for (int32 p = 0; p < 80; ++p) {
    const ExpectedParameter& expected = kExpectedParameters[static_cast<size_t>(p)];
    SCOPED_TRACE(expected.name);
    ParameterInfo info{};
    ASSERT_EQ(plugin.controller->getParameterInfo(p, info), kResultOk);
    EXPECT_EQ(info.id, expected.id);
    EXPECT_EQ(ascii(info.title), expected.name);
    EXPECT_EQ(ascii(info.units), expected.units);
    // A discrete entry with min 0 and max 3 has 3 steps, that is 4 values. Continuous entries must
    // report 0 steps.
    const int32 steps = expected.discrete ? static_cast<int32>(expected.max - expected.min) : 0;
    EXPECT_EQ(info.stepCount, steps);
    EXPECT_EQ(plugin.controller->normalizedParamToPlain(info.id, 0.0), expected.min);
    EXPECT_EQ(plugin.controller->normalizedParamToPlain(info.id, 1.0), expected.max);

    // The host holds the default itself: its range takes it in (the release times' 0 among them).
    EXPECT_GE(info.defaultNormalizedValue, 0.0);
    EXPECT_LE(info.defaultNormalizedValue, 1.0);
    // The default converts back to the expected plain default. Reading the parameter right after
    // initialize gives the same value, so the controller starts at its defaults.
    EXPECT_EQ(plugin.controller->normalizedParamToPlain(info.id, info.defaultNormalizedValue), expected.defaultValue);
    EXPECT_EQ(plugin.controller->getParamNormalized(info.id), info.defaultNormalizedValue);

    // The hovered parameter is the only read-only entry that must not be automatable; every other
    // entry must be automatable.
    if (expected.id == hoveredParamId) {
      EXPECT_TRUE(info.flags & ParameterInfo::kIsReadOnly);
      EXPECT_FALSE(info.flags & ParameterInfo::kCanAutomate);
    } else {
      EXPECT_TRUE(info.flags & ParameterInfo::kCanAutomate);
    }
    // Only the entry with scaleGuiParamId carries the list flag.
    EXPECT_EQ((info.flags & ParameterInfo::kIsList) != 0, expected.id == scaleGuiParamId);
  }
}

// For a continuous range of 0 to 10, normalized 0.5 must give exactly 5 when linear, and less than
// 1 when anti-log.
TEST_F(Parameters, AntiLogEntriesGiveTheLowerRangeMostOfTheTravelAndLinearOnesDoNot) {
  int antiLogCount = 0;
  for (const ExpectedParameter& expected : kExpectedParameters) {
    if (expected.discrete) continue;
    SCOPED_TRACE(expected.name);
    const double middle = expected.min + 0.5 * (expected.max - expected.min);
    const double atHalf = plugin.controller->normalizedParamToPlain(expected.id, 0.5);
    if (expected.antiLog) {
      ++antiLogCount;
      EXPECT_LT(atHalf, expected.min + 0.1 * (expected.max - expected.min));
    } else {
      EXPECT_DOUBLE_EQ(atHalf, middle);
    }
    // Plain and normalized values convert back and forth without drift.
    for (double normalized : {0.0, 0.125, 0.5, 0.9, 1.0}) {
      // Each plain value must return to its normalized value within 1e-12, at both ends as well as
      // inside.
      const double plain = plugin.controller->normalizedParamToPlain(expected.id, normalized);
      EXPECT_NEAR(plugin.controller->plainParamToNormalized(expected.id, plain), normalized, 1e-12);
    }
  }
  // The count pins down how many continuous entries are anti-log, so a changed curve flag fails
  // here.
  EXPECT_EQ(antiLogCount, 13);
}

TEST_F(Parameters, DiscreteEntriesTakeWholeValues) {
  for (const ExpectedParameter& expected : kExpectedParameters) {
    if (!expected.discrete) continue;
    SCOPED_TRACE(expected.name);
    const double steps = expected.max - expected.min;
    // Each step k / steps must land on a whole value. For example, with 4 steps, 0.25 gives min +
    // 1.
    for (double k = 0; k <= steps; ++k) {
      EXPECT_EQ(plugin.controller->normalizedParamToPlain(expected.id, k / steps), expected.min + k);
    }
    // A value less than half a step above 0 must still give min.
    EXPECT_EQ(plugin.controller->normalizedParamToPlain(expected.id, 0.49 / steps), expected.min);
  }
}

TEST_F(Parameters, AnIndexOrIdOutOfRangeIsAnsweredWithoutAFault) {
  const int32 count = plugin.controller->getParameterCount();
  ParameterInfo info{};
  // Both neighbours of the valid range [0, count), and the extremes of int32, must be refused with
  // kResultFalse.
  for (int32 index : {-1, count, count + 1, INT32_MIN, INT32_MAX}) {
    EXPECT_EQ(plugin.controller->getParameterInfo(index, info), kResultFalse) << index;
  }
  String128 text{};
  TChar value[] = {'1', 0};
  ParamValue normalized = -1.0;
  // For these IDs, conversions must return their input unchanged, a read must give 0, and both the
  // text calls and a set must be refused.
  for (ParamID id : {73u, 999u, 131078u, 0x20001u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(plugin.controller->getParamStringByValue(id, 0.5, text), kResultFalse);
    EXPECT_EQ(plugin.controller->getParamValueByString(id, value, normalized), kResultFalse);
    EXPECT_EQ(plugin.controller->normalizedParamToPlain(id, 0.25), 0.25);
    EXPECT_EQ(plugin.controller->plainParamToNormalized(id, 0.25), 0.25);
    EXPECT_EQ(plugin.controller->getParamNormalized(id), 0.0);
    EXPECT_EQ(plugin.controller->setParamNormalized(id, 0.5), kResultFalse);
  }
  // A value outside [0, 1] still gives a text for every parameter.
  for (int32 index = 0; index < count; ++index) {
    ASSERT_EQ(plugin.controller->getParameterInfo(index, info), kResultTrue);
    for (ParamValue v : {std::nan(""), -HUGE_VAL, HUGE_VAL, -1.0, 2.0}) {
      EXPECT_EQ(plugin.controller->getParamStringByValue(info.id, v, text), kResultTrue) << info.id;
    }
  }
}

TEST_F(Parameters, TheUnitInterfaceDescribesTheOneRootUnit) {
  IUnitInfo* units = nullptr;
  ASSERT_EQ(plugin.controller->queryInterface(IUnitInfo::iid, reinterpret_cast<void**>(&units)), kResultOk);
  ASSERT_EQ(units->getUnitCount(), 1);
  UnitInfo unit{};
  ASSERT_EQ(units->getUnitInfo(0, unit), kResultTrue);
  EXPECT_EQ(unit.id, kRootUnitId);
  EXPECT_EQ(unit.parentUnitId, kNoParentUnitId);
  EXPECT_EQ(unit.programListId, kNoProgramListId);
  EXPECT_EQ(ascii(unit.name), "Root");
  // Only index 0 exists; the neighbours and the extremes of int32 must be refused.
  for (int32 index : {-1, 1, INT32_MIN, INT32_MAX}) EXPECT_EQ(units->getUnitInfo(index, unit), kResultFalse) << index;

  ParameterInfo info{};
  for (int32 index = 0; index < plugin.controller->getParameterCount(); ++index) {
    ASSERT_EQ(plugin.controller->getParameterInfo(index, info), kResultTrue);
    EXPECT_EQ(info.unitId, kRootUnitId) << info.id;
  }
  // No program lists.
  EXPECT_EQ(units->getProgramListCount(), 0);
  ProgramListInfo list{};
  String128 name{};
  for (int32 index : {0, -1, INT32_MAX}) EXPECT_EQ(units->getProgramListInfo(index, list), kResultFalse) << index;
  EXPECT_EQ(units->getProgramName(kNoProgramListId, 0, name), kResultFalse);
  EXPECT_EQ(units->getProgramName(0, -1, name), kResultFalse);
  UnitID owner = 7;
  // owner is preset to 7 so that a call that leaves it untouched is not mistaken for an answer;
  // only the result is checked.
  EXPECT_NE(units->getUnitByBus(kEvent, kInput, 5, 99, owner), kResultTrue);
  units->release();
}

// Before initialize, the list and the units are empty, yet the IUnitInfo interface can already be
// queried.
TEST(ParametersBeforeInitialize, IndexQueriesFindNothing) {
  PluginInstance plugin;
  ASSERT_TRUE(plugin.created());
  ParameterInfo info{};
  EXPECT_EQ(plugin.controller->getParameterCount(), 0);
  EXPECT_EQ(plugin.controller->getParameterInfo(0, info), kResultFalse);
  IUnitInfo* units = nullptr;
  ASSERT_EQ(plugin.controller->queryInterface(IUnitInfo::iid, reinterpret_cast<void**>(&units)), kResultOk);
  UnitInfo unit{};
  EXPECT_EQ(units->getUnitCount(), 0);
  EXPECT_EQ(units->getUnitInfo(0, unit), kResultFalse);
  units->release();
}

// sent is passed to setParamNormalized, and shown is the value expected back from
// getParamNormalized.
struct NormalizedCase {
  const char* what;
  ParamValue sent;
  ParamValue shown;  // NaN: unchanged
};

// Names the case in test listings.
void PrintTo(const NormalizedCase& c, std::ostream* os) { *os << c.what; }

class HostileNormalized : public Parameters, public ::testing::WithParamInterface<NormalizedCase> {};

TEST_P(HostileNormalized, ControllerHoldsValuesToZeroToOneAndIgnoresNaN) {
  const ParamID cutoff = 40;
  // 0.25 is set first, so the NaN case can check that the earlier value is kept. The second set's
  // result is not checked: only the stored value counts.
  ASSERT_EQ(plugin.controller->setParamNormalized(cutoff, 0.25), kResultOk);
  plugin.controller->setParamNormalized(cutoff, GetParam().sent);
  const double expected = std::isnan(GetParam().shown) ? 0.25 : GetParam().shown;
  EXPECT_EQ(plugin.controller->getParamNormalized(cutoff), expected);
}

// Out-of-range values are clamped: 1.7 and +infinity read back as 1.0, and -2.0 as 0.0.
INSTANTIATE_TEST_SUITE_P(Values, HostileNormalized,
                         ::testing::Values(NormalizedCase{"above", 1.7, 1.0}, NormalizedCase{"below", -2.0, 0.0},
                                           NormalizedCase{"inside", 0.75, 0.75},
                                           NormalizedCase{"nan", std::nan(""), std::nan("")},
                                           NormalizedCase{"infinite", HUGE_VAL, 1.0}),
                         [](const auto& testInfo) { return std::string(testInfo.param.what); });

// mapped tells whether the call must return kResultTrue; id is checked only when it does.
struct MappingCase {
  int32 bus;
  int16 channel;
  CtrlNumber controller;
  bool mapped;
  ParamID id;
};

// Names the case in test listings.
void PrintTo(const MappingCase& c, std::ostream* os) {
  *os << "bus" << c.bus << "_channel" << c.channel << "_controller" << c.controller;
}

class MidiMapping : public Parameters, public ::testing::WithParamInterface<MappingCase> {};

TEST_P(MidiMapping, ControllersOfEveryChannelOfTheEventBusMapToTheirParameter) {
  IMidiMapping* mapping = nullptr;
  ASSERT_EQ(plugin.component->queryInterface(IMidiMapping::iid, reinterpret_cast<void**>(&mapping)), kResultOk);
  const MappingCase& c = GetParam();
  ParamID id = 0;
  const tresult result = mapping->getMidiControllerAssignment(c.bus, c.channel, c.controller, id);
  EXPECT_EQ(result == kResultTrue, c.mapped);
  if (c.mapped) {
    EXPECT_EQ(id, c.id);
  }
  mapping->release();
}

// On bus 0, controller n of any channel maps to 1000 + n, aftertouch to 1128 and pitch bend to
// 1129. Program change, controller -1 and bus 1 must stay unmapped.
INSTANTIATE_TEST_SUITE_P(Controllers, MidiMapping,
                         ::testing::Values(MappingCase{0, 0, 0, true, 1000}, MappingCase{0, 15, 7, true, 1007},
                                           MappingCase{0, 3, 127, true, 1127},
                                           MappingCase{0, 0, kAfterTouch, true, 1128},
                                           MappingCase{0, 9, kPitchBend, true, 1129},
                                           MappingCase{0, 0, kCtrlProgramChange, false, 0},
                                           MappingCase{0, 0, -1, false, 0}, MappingCase{1, 0, 7, false, 0}));

}  // namespace
}  // namespace test_host
