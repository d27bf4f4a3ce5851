// What a host hands a plug-in: in one process call, parameter changes and events; for its edit
// controller, a component handler. These live on the test's stack, so reference counting is a
// formality.
#pragma once

#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "pluginterfaces/vst/ivstevents.h"
#include "pluginterfaces/vst/ivstparameterchanges.h"

#include <string>
#include <utility>
#include <vector>

namespace test_host {

// Gives any single SDK interface a queryInterface and reference counting for objects owned by the
// test's scope; the object must outlive every use the plug-in makes of it, as release never frees
// it.
template <typename Interface>
class StackObject : public Interface {
 public:
  Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID wanted, void** obj) override {
    // The wrapped interface and FUnknown both yield the same pointer; any other id gets a null
    // pointer and kNoInterface.
    if (Steinberg::FUnknownPrivate::iidEqual(wanted, Interface::iid) ||
        Steinberg::FUnknownPrivate::iidEqual(wanted, Steinberg::FUnknown::iid)) {
      *obj = static_cast<Interface*>(this);
      return Steinberg::kResultOk;
    }
    *obj = nullptr;
    return Steinberg::kNoInterface;
  }
  // addRef and release both return 1, with no count kept, so a plug-in calling release more than
  // addRef changes nothing.
  Steinberg::uint32 PLUGIN_API addRef() override { return 1; }
  Steinberg::uint32 PLUGIN_API release() override { return 1; }
};

// One parameter's points as (sample offset, value) pairs, handed out in the order the test gave
// them.
class ParamValueQueue final : public StackObject<Steinberg::Vst::IParamValueQueue> {
 public:
  ParamValueQueue(Steinberg::Vst::ParamID paramId, std::vector<std::pair<Steinberg::int32, double>> queuePoints)
      : id(paramId), points(std::move(queuePoints)) {}

  Steinberg::Vst::ParamID PLUGIN_API getParameterId() override { return id; }
  Steinberg::int32 PLUGIN_API getPointCount() override { return static_cast<Steinberg::int32>(points.size()); }
  Steinberg::tresult PLUGIN_API getPoint(Steinberg::int32 index, Steinberg::int32& sampleOffset,
                                         Steinberg::Vst::ParamValue& value) override;
  Steinberg::tresult PLUGIN_API addPoint(Steinberg::int32 sampleOffset, Steinberg::Vst::ParamValue value,
                                         Steinberg::int32& index) override;

 private:
  Steinberg::Vst::ParamID id;
  std::vector<std::pair<Steinberg::int32, double>> points;
};

class ParameterChanges final : public StackObject<Steinberg::Vst::IParameterChanges> {
 public:
  // One queue per call, in the order added.
  void add(Steinberg::Vst::ParamID id, std::vector<std::pair<Steinberg::int32, double>> points) {
    // Builds the ParamValueQueue in place; a vector that grows moves its queues, so pointers taken
    // from getParameterData before an add may no longer point at them.
    queues.emplace_back(id, std::move(points));
  }
  // Also leaves every pointer handed out by getParameterData without its queue.
  void clear() { queues.clear(); }

  Steinberg::int32 PLUGIN_API getParameterCount() override { return static_cast<Steinberg::int32>(queues.size()); }
  Steinberg::Vst::IParamValueQueue* PLUGIN_API getParameterData(Steinberg::int32 index) override;
  Steinberg::Vst::IParamValueQueue* PLUGIN_API addParameterData(const Steinberg::Vst::ParamID& id,
                                                                Steinberg::int32& index) override;

 private:
  // Index into this vector is the index getParameterData and getParameterCount use.
  std::vector<ParamValueQueue> queues;
};

class EventList final : public StackObject<Steinberg::Vst::IEventList> {
 public:
  void noteOn(Steinberg::int32 offset, Steinberg::int16 pitch, float velocity, Steinberg::int16 channel = 0);
  void noteOff(Steinberg::int32 offset, Steinberg::int16 pitch, Steinberg::int16 channel = 0);
  void clear() { events.clear(); }

  Steinberg::int32 PLUGIN_API getEventCount() override { return static_cast<Steinberg::int32>(events.size()); }
  Steinberg::tresult PLUGIN_API getEvent(Steinberg::int32 index, Steinberg::Vst::Event& e) override;
  Steinberg::tresult PLUGIN_API addEvent(Steinberg::Vst::Event& e) override;

 private:
  // Events in the order noteOn and noteOff were called; getEventCount reports their number.
  std::vector<Steinberg::Vst::Event> events;
};

// Records the edits the plug-in reports, as "begin 40", "perform 40", "end 40".
class ComponentHandler : public StackObject<Steinberg::Vst::IComponentHandler> {
 public:
  Steinberg::tresult PLUGIN_API beginEdit(Steinberg::Vst::ParamID id) override;
  Steinberg::tresult PLUGIN_API performEdit(Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue value) override;
  Steinberg::tresult PLUGIN_API endEdit(Steinberg::Vst::ParamID id) override;
  // Takes any restart flags, does nothing with them, and reports success.
  Steinberg::tresult PLUGIN_API restartComponent(Steinberg::int32) override { return Steinberg::kResultOk; }

  // One string per call in call order, so a single gesture reads begin, then performs, then end
  // for the same id.
  std::vector<std::string> edits;
  std::vector<double> performed;
};

}  // namespace test_host
