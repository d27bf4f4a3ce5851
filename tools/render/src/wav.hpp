#pragma once
// Mono WAV files: 32-bit IEEE float, or 16-bit PCM (clipped to [-1, 1]).
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

namespace tovek::render {

enum class WavFormat : std::uint8_t { Float32, Pcm16 };

// The most samples one file holds: its chunk sizes are 32-bit, so all its data and headers
// together stay below 4 GiB.
std::uint64_t max_wav_samples(WavFormat format);

// The whole file as bytes, little-endian. Throws std::runtime_error past max_wav_samples.
std::vector<std::uint8_t> wav_bytes(std::span<const float> samples, std::uint32_t sample_rate, WavFormat format);

// A WAV file written as its samples come, so that a render of any length needs no more memory
// than a block: the header, which the sample count fixes, goes first. Every step throws
// std::runtime_error: past max_wav_samples, and with the system's reason when the file cannot
// be opened or any byte cannot be written.
//
// A regular file the path names (through links too), or a path that names nothing yet, is
// written beside it under a name of its own and takes the path's place only in finish(), so
// that a render given up (a failed write, a writer ended before finish, an interrupt) leaves
// the file that was there as it was and nothing else. Anything else (standard output, even
// when it was sent to a file, a pipe, a device) is written in place as the samples come; a
// file given up there is emptied, as the link to it is not ours to remove, and a device or
// pipe keeps what it took.
class WavWriter {
 public:
  WavWriter(const std::string& path, std::uint64_t sample_count, std::uint32_t sample_rate, WavFormat format);
  ~WavWriter();
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;

  void write(std::span<const float> samples);
  // After all sample_count samples: the file is complete, closed and in the path's place.
  void finish();

 private:
  void open_in_place();
  void open_beside(const std::string& target, bool replaces);
  void put(const std::vector<std::uint8_t>& bytes);
  void discard();
  [[noreturn]] void fail(int error);

  std::string path_;    // as given, for messages
  std::string target_;  // the file a finished render replaces; empty when written in place
  std::string temp_;    // where it is written until then
  bool empty_on_discard_ = false;
  std::uint64_t remaining_;
  WavFormat format_;
  std::FILE* file_ = nullptr;
  std::vector<std::uint8_t> bytes_;
};

// From here on SIGINT, SIGTERM and SIGHUP end the process as they would have, after removing
// the file a WavWriter is writing beside its path (emptying one written in place to a file)
// and saying so on stderr, each message starting with `program`. SIGXFSZ is ignored, so that a
// file-size limit fails a write with the system's reason. POSIX only; nothing on Windows.
void end_cleanly_on_signals(const char* program);

// Whether `path` is where standard output goes (/dev/stdout, /proc/self/fd/1, the file it was
// redirected to): the WAV file then has it to itself, and is written in place. No path names it
// on Windows.
bool is_standard_output(const std::string& path);

// Rounds to the nearest 16-bit step; non-finite samples give 0, others are clipped.
std::int16_t to_pcm16(float sample);

}  // namespace tovek::render
