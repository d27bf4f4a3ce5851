/*
 * Host-side versions of the VST3 objects a host hands to a plug-in: queues of parameter changes,
 * an event list with note helpers, and a component handler that logs edits. Each keeps what it
 * receives in vectors in arrival order, so a test can read back what was sent to the plug-in or
 * reported by it. Points, queues and events are appended without sorting or merging. The getters
 * check the index and answer kResultFalse or nullptr outside the range.
 */
#include "host_objects.hpp"

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace test_host {

// Valid indices run from 0 to getPointCount() - 1.
tresult PLUGIN_API ParamValueQueue::getPoint(int32 index, int32& sampleOffset, ParamValue& value) {
  if (index < 0 || index >= getPointCount()) return kResultFalse;
  sampleOffset = points[static_cast<size_t>(index)].first;
  value = points[static_cast<size_t>(index)].second;
  return kResultTrue;
}

// The point goes at the end, whatever its offset, and index reports where it landed.
tresult PLUGIN_API ParamValueQueue::addPoint(int32 sampleOffset, ParamValue value, int32& index) {
  points.emplace_back(sampleOffset, value);
  index = getPointCount() - 1;
  return kResultTrue;
}

IParamValueQueue* PLUGIN_API ParameterChanges::getParameterData(int32 index) {
  if (index < 0 || index >= getParameterCount()) return nullptr;
  return &queues[static_cast<size_t>(index)];
}

IParamValueQueue* PLUGIN_API ParameterChanges::addParameterData(const ParamID& id, int32& index) {
  // A second call for the same id adds a second queue. The pointer returned points into the
  // vector, so it holds only until the next addParameterData.
  queues.emplace_back(id, std::vector<std::pair<int32, double>>{});
  index = getParameterCount() - 1;
  return &queues.back();
}

void EventList::noteOn(int32 offset, int16 pitch, float velocity, int16 channel) {
  Event e{};
  e.type = Event::kNoteOnEvent;
  e.sampleOffset = offset;
  e.noteOn.channel = channel;
  e.noteOn.pitch = pitch;
  e.noteOn.velocity = velocity;
  // -1 leaves the note without an id.
  e.noteOn.noteId = -1;
  events.push_back(e);
}

void EventList::noteOff(int32 offset, int16 pitch, int16 channel) {
  Event e{};
  e.type = Event::kNoteOffEvent;
  e.sampleOffset = offset;
  e.noteOff.channel = channel;
  e.noteOff.pitch = pitch;
  e.noteOff.noteId = -1;
  events.push_back(e);
}

tresult PLUGIN_API EventList::getEvent(int32 index, Event& e) {
  if (index < 0 || index >= getEventCount()) return kResultFalse;
  e = events[static_cast<size_t>(index)];
  return kResultTrue;
}

tresult PLUGIN_API EventList::addEvent(Event& e) {
  events.push_back(e);
  return kResultTrue;
}

tresult PLUGIN_API ComponentHandler::beginEdit(ParamID id) {
  // Logs text such as "begin 40" in call order, so a test can check that begin, perform and end
  // form one gesture. The list performed keeps only the values.
  edits.push_back("begin " + std::to_string(id));
  return kResultOk;
}

tresult PLUGIN_API ComponentHandler::performEdit(ParamID id, ParamValue value) {
  edits.push_back("perform " + std::to_string(id));
  performed.push_back(value);
  return kResultOk;
}

tresult PLUGIN_API ComponentHandler::endEdit(ParamID id) {
  edits.push_back("end " + std::to_string(id));
  return kResultOk;
}

}  // namespace test_host
