// Records the kit passes between its format wrapper and a plug-in core.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Channel formats of an audio configuration or a frame.
enum ChannelFormat : uint32_t { kCFNone = 0, kCFMono = 1, kCFStereo = 2 };

// Plug-in types.
enum PluginType : uint32_t { kFXPlugin = 0, kSynthPlugin = 1 };

constexpr uint32_t kMaxFrameChannels = 8;

struct ChannelIOConfig {
  uint32_t inputChannelFormat = kCFNone;
  uint32_t outputChannelFormat = kCFNone;
};

struct PluginDescriptor {
  std::string name;
  std::string shortName;
  std::string vendor;
  uint32_t pluginType = kFXPlugin;
  bool wantsSidechain = false;
  bool processFrames = true;
  uint32_t latencySamples = 0;
  double tailTimeMs = 0.0;
  bool infiniteTail = false;
  uint32_t numSupportedIOCombinations = 0;
  std::vector<ChannelIOConfig> supportedIOCombinations;
  uint32_t numSupportedAuxIOCombinations = 0;
  std::vector<ChannelIOConfig> supportedAuxIOCombinations;
  uint32_t manufacturerCode = 0;
  uint32_t productCode = 0;
  std::string aaxEffectId;
  std::string aaxBundleId;
  uint32_t aaxReserved = 0;
  uint32_t pluginCode = 0;
  std::string vst3ClassUid;
  bool sampleAccurateAutomation = false;
  uint32_t automationGranularity = 0;
  std::string vst3BundleId;
  std::string auBundleId;
  std::string auBundleName;
};

struct ResetRecord {
  double sampleRate = 44100.0;
  int32_t sampleSize = 0;  // the host's symbolic sample size: 0 for 32-bit samples
};

struct InitRecord {
  std::string dllDirectory;  // folder that holds the plug-in bundle
};

struct MidiEventRecord {
  uint32_t status = 0;  // 0x80 note off, 0x90 note on, 0xA0, 0xB0, 0xD0, 0xE0
  uint32_t channel = 0;
  uint32_t data1 = 0;
  uint32_t data2 = 0;
  uint32_t sampleOffset = 0;
};

// Delivers the MIDI records of one frame to the plug-in core, in queue order.
class IMidiEventQueue {
 public:
  virtual ~IMidiEventQueue() = default;
  virtual uint32_t getEventCount() = 0;
  virtual bool fireMidiEvents(uint32_t frameIndex) = 0;
};

struct FrameRecord {
  std::array<float, kMaxFrameChannels> outputFrame{};
  uint32_t outputChannelFormat = kCFNone;
  uint32_t frameIndex = 0;
  IMidiEventQueue* midiQueue = nullptr;
};

// One host buffer: per-channel output pointers (any may be null) of numFrames samples.
struct BufferRecord {
  float* const* outputs = nullptr;
  uint32_t numOutputChannels = 0;
  uint32_t outputChannelFormat = kCFNone;
  uint32_t numFrames = 0;
  IMidiEventQueue* midiQueue = nullptr;
};

struct BlockRecord {
  float* const* inputs = nullptr;
  float* const* outputs = nullptr;
  uint32_t numInputChannels = 0;
  uint32_t numOutputChannels = 0;
  uint32_t blockStartIndex = 0;
  uint32_t blockSize = 64;
  std::vector<MidiEventRecord> midiEvents;
};

struct ParamUpdateRecord {
  bool boundVariableUpdate = true;
  bool loadingPreset = false;
  bool bufferProcUpdate = false;
  bool guiUpdate = false;
  bool isSmoothing = false;
  bool applyTaper = true;
};

struct MessageRecord {
  uint32_t messageId = 0;
};
