#include "wav.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#else
#include <signal.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <system_error>

namespace tovek::render {

namespace {

// The headers of either format take less than this.
constexpr std::uint64_t HEADER_ALLOWANCE = 64;

std::uint16_t bytes_per_sample(WavFormat format) { return format == WavFormat::Float32 ? 4 : 2; }

void put_u16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put_u32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void put_tag(std::vector<std::uint8_t>& out, const char (&tag)[5]) { out.insert(out.end(), tag, tag + 4); }

std::vector<std::uint8_t> header(std::uint64_t sample_count, std::uint32_t sample_rate, WavFormat format) {
  if (sample_count > max_wav_samples(format)) throw std::runtime_error("render too long for a WAV file");
  const bool is_float = format == WavFormat::Float32;
  const std::uint16_t width = bytes_per_sample(format);
  const auto data_size = static_cast<std::uint32_t>(sample_count * width);
  // Float files carry the extended fmt chunk and a fact chunk, as non-PCM formats must.
  const std::uint32_t fmt_size = is_float ? 18 : 16;
  const std::uint32_t fact_size = is_float ? 12 : 0;

  std::vector<std::uint8_t> out;
  out.reserve(HEADER_ALLOWANCE);
  put_tag(out, "RIFF");
  put_u32(out, 4 + (8 + fmt_size) + fact_size + (8 + data_size));
  put_tag(out, "WAVE");
  put_tag(out, "fmt ");
  put_u32(out, fmt_size);
  put_u16(out, is_float ? 3 : 1);  // IEEE float : PCM
  put_u16(out, 1);                 // mono
  put_u32(out, sample_rate);
  put_u32(out, sample_rate * width);
  put_u16(out, width);
  put_u16(out, static_cast<std::uint16_t>(width * 8));
  if (is_float) {
    put_u16(out, 0);
    put_tag(out, "fact");
    put_u32(out, 4);
    put_u32(out, static_cast<std::uint32_t>(sample_count));
  }
  put_tag(out, "data");
  put_u32(out, data_size);
  return out;
}

void put_samples(std::vector<std::uint8_t>& out, std::span<const float> samples, WavFormat format) {
  for (float s : samples) {
    if (format == WavFormat::Float32) {
      std::uint32_t bits = 0;
      std::memcpy(&bits, &s, sizeof bits);
      put_u32(out, bits);
    } else {
      put_u16(out, static_cast<std::uint16_t>(to_pcm16(s)));
    }
  }
}

}  // namespace

std::uint64_t max_wav_samples(WavFormat format) {
  return (0xFFFFFFFFull - HEADER_ALLOWANCE) / bytes_per_sample(format);
}

std::int16_t to_pcm16(float sample) {
  if (!std::isfinite(sample)) return 0;
  float clipped = std::fmin(std::fmax(sample, -1.0f), 1.0f);
  return static_cast<std::int16_t>(std::lround(clipped * 32767.0f));
}

std::vector<std::uint8_t> wav_bytes(std::span<const float> samples, std::uint32_t sample_rate, WavFormat format) {
  std::vector<std::uint8_t> out = header(samples.size(), sample_rate, format);
  out.reserve(out.size() + samples.size() * bytes_per_sample(format));
  put_samples(out, samples, format);
  return out;
}

bool is_standard_output(const std::string& path) {
#ifdef _WIN32
  (void)path;
  return false;
#else
  struct stat out {};
  struct stat named {};
  return fstat(STDOUT_FILENO, &out) == 0 && stat(path.c_str(), &named) == 0 && out.st_dev == named.st_dev &&
         out.st_ino == named.st_ino;
#endif
}

#ifndef _WIN32
namespace {

// What a signal handler needs, set only while the signals are blocked.
struct Leftover {
  char temp[8192] = {};  // removed on a signal
  int empty_fd = -1;     // emptied on a signal
  char message[8448] = {};
  std::size_t message_size = 0;
};
Leftover leftover;
const char* program_name = nullptr;
bool newline_first = false;  // a terminal's ^C or progress line waits for its end
constexpr int ENDING_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP};

class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (int s : ENDING_SIGNALS) sigaddset(&held, s);
    sigprocmask(SIG_BLOCK, &held, &before_);
  }
  ~SignalsHeld() { sigprocmask(SIG_SETMASK, &before_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t before_;
};

void set_message(const std::string& what) {
  std::string text = std::string(newline_first ? "\n" : "") + (program_name ? program_name : "") + ": " + what + "\n";
  text.resize(std::min(text.size(), sizeof leftover.message));
  std::memcpy(leftover.message, text.data(), text.size());
  leftover.message_size = text.size();
}

// Only async-signal-safe calls: the process ends here as the signal would have ended it. A
// failure to empty or to say so can only be left as it is.
void end_on_signal(int signal_number) {
  if (leftover.temp[0] != '\0') unlink(leftover.temp);
  if (leftover.empty_fd >= 0) {
    const int emptied = ftruncate(leftover.empty_fd, 0);
    (void)emptied;
  }
  if (leftover.message_size > 0) {
    const ssize_t said = write(STDERR_FILENO, leftover.message, leftover.message_size);
    (void)said;
  }
  signal(signal_number, SIG_DFL);
  raise(signal_number);
}

}  // namespace

void end_cleanly_on_signals(const char* program) {
  SignalsHeld held;
  program_name = program;
  newline_first = isatty(STDERR_FILENO) != 0;
  set_message("interrupted");
  signal(SIGXFSZ, SIG_IGN);
  struct sigaction action {};
  action.sa_handler = end_on_signal;
  sigemptyset(&action.sa_mask);
  for (int s : ENDING_SIGNALS) sigaddset(&action.sa_mask, s);
  for (int s : ENDING_SIGNALS) {
    struct sigaction previous {};
    // A signal ignored when the tool started (nohup, a shell's background job) stays ignored.
    if (sigaction(s, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) continue;
    sigaction(s, &action, nullptr);
  }
}
#else
namespace {
// Nothing to hold off: no signal is caught here. User-provided, so that a guard that does
// nothing draws no warning.
struct SignalsHeld {
  SignalsHeld() {}
  ~SignalsHeld() {}
};
}  // namespace

void end_cleanly_on_signals(const char*) {}
#endif

WavWriter::WavWriter(const std::string& path, std::uint64_t sample_count, std::uint32_t sample_rate, WavFormat format)
    : path_(path), remaining_(sample_count), format_(format) {
  namespace fs = std::filesystem;
  bytes_ = header(sample_count, sample_rate, format);
  if (path.empty()) throw std::runtime_error("cannot open " + path + " for writing: " + std::strerror(ENOENT));
  std::error_code error;
  const fs::file_status named = fs::status(path, error);
  const fs::file_status itself = fs::symlink_status(path, error);
  if (named.type() == fs::file_type::not_found && itself.type() == fs::file_type::not_found) {
    open_beside(path, false);
  } else if (fs::is_regular_file(named) && !is_standard_output(path)) {
    // A link keeps pointing where it did; the file it names is replaced.
    error.clear();
    const fs::path target = fs::is_symlink(itself) ? fs::canonical(path, error) : fs::path(path);
    if (error) throw std::runtime_error("cannot open " + path + " for writing: " + error.message());
    open_beside(target.string(), true);
  } else {
    open_in_place();
  }
  put(bytes_);
}

void WavWriter::open_in_place() {
  file_ = std::fopen(path_.c_str(), "wb");
  if (!file_) throw std::runtime_error("cannot open " + path_ + " for writing: " + std::strerror(errno));
  std::error_code error;
  empty_on_discard_ = std::filesystem::is_regular_file(std::filesystem::status(path_, error));
#ifndef _WIN32
  if (empty_on_discard_) {
    SignalsHeld held;
    leftover.empty_fd = fileno(file_);
    set_message("interrupted; " + path_ + " is emptied");
  }
#endif
}

// Created anew, beside the target so that renaming it over the target replaces it whole; a name
// already taken is never opened.
void WavWriter::open_beside(const std::string& target, bool replaces) {
  namespace fs = std::filesystem;
  std::random_device random;
  int fd = -1;
  int error = EEXIST;
  for (int attempt = 0; attempt < 100 && fd < 0 && error == EEXIST; ++attempt) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, ".%08x.part", static_cast<unsigned>(random()));
    SignalsHeld held;
    temp_ = target + suffix;
#ifdef _WIN32
    fd = _open(temp_.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
#else
    fd = open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
#endif
    error = errno;
#ifndef _WIN32
    if (fd >= 0) {
      std::snprintf(leftover.temp, sizeof leftover.temp, "%s", temp_.c_str());
      set_message("interrupted; " + path_ + (replaces ? " is left as it was" : " is not written"));
    }
#endif
  }
  if (fd < 0) {
    temp_.clear();
    throw std::runtime_error("cannot open " + path_ + " for writing: " + std::strerror(error));
  }
#ifdef _WIN32
  file_ = _fdopen(fd, "wb");
#else
  file_ = fdopen(fd, "wb");
#endif
  if (!file_) {
    error = errno;
#ifdef _WIN32
    _close(fd);
#else
    close(fd);
#endif
    discard();
    throw std::runtime_error("cannot open " + path_ + " for writing: " + std::strerror(error));
  }
  target_ = target;
  if (replaces) {
    // The file that takes the old one's place keeps its permissions.
    std::error_code ignored;
    fs::permissions(temp_, fs::status(target, ignored).permissions(), ignored);
  }
}

WavWriter::~WavWriter() {
  if (file_ || !temp_.empty()) discard();
}

void WavWriter::discard() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  std::error_code error;
  SignalsHeld held;
  if (!temp_.empty()) std::filesystem::remove(temp_, error);
  if (empty_on_discard_) std::filesystem::resize_file(path_, 0, error);
  temp_.clear();
  empty_on_discard_ = false;
#ifndef _WIN32
  leftover.temp[0] = '\0';
  leftover.empty_fd = -1;
  set_message("interrupted");
#endif
}

void WavWriter::fail(int error) {
  discard();
  throw std::runtime_error("cannot write " + path_ + ": " + std::strerror(error));
}

void WavWriter::put(const std::vector<std::uint8_t>& bytes) {
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) fail(errno);
}

void WavWriter::write(std::span<const float> samples) {
  if (!file_ || samples.size() > remaining_) throw std::logic_error("more samples than the WAV header announced");
  remaining_ -= samples.size();
  bytes_.clear();
  put_samples(bytes_, samples, format_);
  put(bytes_);
}

void WavWriter::finish() {
  if (!file_ || remaining_ != 0) throw std::logic_error("fewer samples than the WAV header announced");
  // A short file's bytes leave the buffer only here.
  if (std::fflush(file_) != 0) fail(errno);
  // On disk before it takes the old file's place, so that a crash leaves one or the other.
  if (!temp_.empty()) {
#ifdef _WIN32
    if (_commit(_fileno(file_)) != 0) fail(errno);
#else
    if (fsync(fileno(file_)) != 0) fail(errno);
#endif
  }
  // Some file systems report a failed write only on close.
  std::FILE* file = file_;
  file_ = nullptr;
  if (std::fclose(file) != 0) fail(errno);
  SignalsHeld held;
  if (!temp_.empty()) {
    std::error_code error;
    std::filesystem::rename(temp_, target_, error);
    if (error) {
      discard();
      throw std::runtime_error("cannot write " + path_ + ": " + error.message());
    }
  }
  // Finished: nothing is left to remove or empty.
  temp_.clear();
  empty_on_discard_ = false;
  discard();
}

}  // namespace tovek::render
