// Max poly (table entry 0) and unison (entry 1) each reset the engine's voices when set, cutting
// every note. Hosts re-send their automation values (at transport start, on a loop), so a voice
// count equal to the one in force is not passed on. The plug-in core keeps this rule, and so do
// the tools that must play as the plug-in plays (tovek-render's score player).
#pragma once

#include <cstdint>

class VoiceCountsInForce {
 public:
  // Whether a value of table entry `index` goes on to the engine: every value does except a
  // voice count equal to the one in force. A voice count that goes on is then in force.
  bool passes(uint32_t index, double value) {
    if (index >= kVoiceCounts) return true;
    if (known[index] && inForce[index] == value) return false;
    take(index, value);
    return true;
  }

  // A value the engine was given without asking (at start-up) is the one in force.
  void take(uint32_t index, double value) {
    if (index >= kVoiceCounts) return;
    inForce[index] = value;
    known[index] = true;
  }

 private:
  static constexpr uint32_t kVoiceCounts = 2;
  double inForce[kVoiceCounts] = {0.0, 0.0};
  bool known[kVoiceCounts] = {false, false};
};
