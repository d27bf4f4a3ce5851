// What the kit's VST 3 wrapper needs of the plug-in built on it. The kit declares it and the
// plug-in defines it, so that the kit is built without the plug-in's code or headers.
#pragma once

#include "kit/midieventhandler.h"
#include "kit/pluginbase.h"

#include <cstdint>

// The plug-in's core as the wrapper drives it: the kit's base, the handler of the MIDI records
// fired at each frame, and the few calls the wrapper makes beyond PluginBase's.
class WrappedCore : public PluginBase, public IMidiEventHandler {
 public:
  // Forwards a value to the engine whether or not the kit parameter changed.
  virtual bool pushToSynth(int32_t controlID, double actualValue) = 0;
  // The audio thread brackets each process call with these. beginProcess returns whether a
  // loaded state's bypass state arrived with it, in bypassed.
  virtual bool beginProcess(bool& bypassed) = 0;
  virtual void endProcess() = 0;
  // The main thread brackets a loaded state with these: the values forwarded to the engine in
  // between, and the bypass state given at the end, reach the audio thread together, at the
  // start of one process call, never spread over two.
  virtual void beginParameterBatch() = 0;
  virtual void endParameterBatch(bool bypassed) = 0;
};

// Defined by the plug-in. The wrapper's initialise call makes the core; its terminate call
// deletes it.
WrappedCore* createPluginCore();
// Defined by the plug-in's factory: the wrapper's terminate call releases the class id it holds.
void deleteHeldClassFuid();
