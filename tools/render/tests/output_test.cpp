// The tool's output file as a shell user meets it: a write that fails, or a render interrupted,
// leaves the file that was there as it was and nothing else, and a WAV sent to standard output
// is all that goes there. Runs the tool itself in a child process (POSIX only).
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#ifndef TOVEK_RENDER_TOOL
#error "TOVEK_RENDER_TOOL must name the tovek-render executable"
#endif

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

struct ToolRun {
  int status = -1;  // exit status; -1 when it did not exit
  Bytes out;        // what it wrote to standard output (a pipe), or the file's bytes
  std::string err;
};

Bytes read_bytes(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(file), {});
}

// A folder of the test's own, removed with everything in it.
class Scratch {
 public:
  Scratch() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::temp_directory_path() /
           ("tovek-render-" + std::string(test->name()) + "-" + std::to_string(static_cast<long>(getpid())));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  ~Scratch() {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

  fs::path operator/(const std::string& name) const { return dir_ / name; }

  // Every name in the folder, hidden ones too.
  std::set<std::string> names() const {
    std::set<std::string> out;
    for (const auto& entry : fs::directory_iterator(dir_)) out.insert(entry.path().filename().string());
    return out;
  }

  // A score that plays one note for `samples` samples.
  std::string score(std::uint64_t samples) const {
    const fs::path path = dir_ / ("note-" + std::to_string(samples) + ".score");
    std::ofstream(path) << "0 on C4\n" << samples << "smp end\n";
    return path.string();
  }

 private:
  fs::path dir_;
};

// Runs the tool with `args`. Its standard output is a pipe, or the file `out_file` when given;
// its standard error is a pipe, which no file-size limit cuts short. `size_limit` (bytes) is
// set as `ulimit -f` sets it in a shell.
ToolRun run_tool(std::vector<std::string> args, const std::optional<fs::path>& out_file = {},
                 std::optional<rlim_t> size_limit = {}) {
  args.insert(args.begin(), TOVEK_RENDER_TOOL);
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  int out_pipe[2] = {-1, -1};
  int err_pipe[2] = {-1, -1};
  if ((!out_file && pipe(out_pipe) != 0) || pipe(err_pipe) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    const int out = out_file ? open(out_file->c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644) : out_pipe[1];
    if (out < 0 || dup2(out, STDOUT_FILENO) < 0 || dup2(err_pipe[1], STDERR_FILENO) < 0) _exit(127);
    if (size_limit) {
      const rlimit limit{*size_limit, *size_limit};
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(127);
    }
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(err_pipe[1]);
  if (!out_file) close(out_pipe[1]);
  ToolRun run;
  Bytes err;
  struct Reading {
    int fd;
    Bytes* into;
  };
  std::vector<Reading> open_ends = {{err_pipe[0], &err}};
  if (!out_file) open_ends.push_back({out_pipe[0], &run.out});
  while (!open_ends.empty()) {
    std::vector<pollfd> polled;
    for (const Reading& r : open_ends) polled.push_back({r.fd, POLLIN, 0});
    if (poll(polled.data(), polled.size(), -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (std::size_t i = polled.size(); i-- > 0;) {
      if (polled[i].revents == 0) continue;
      std::uint8_t buffer[4096];
      const ssize_t n = read(polled[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        open_ends[i].into->insert(open_ends[i].into->end(), buffer, buffer + n);
      } else if (n == 0 || errno != EINTR) {
        close(polled[i].fd);
        open_ends.erase(open_ends.begin() + static_cast<std::ptrdiff_t>(i));
      }
    }
  }
  int wait_status = 0;
  if (child < 0 || waitpid(child, &wait_status, 0) != child) return {};
  if (WIFEXITED(wait_status)) run.status = WEXITSTATUS(wait_status);
  if (out_file) run.out = read_bytes(*out_file);
  run.err.assign(err.begin(), err.end());
  return run;
}

std::uint32_t u32_at(const Bytes& b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t{b[at + 3]} << 24);
}

std::string tag_at(const Bytes& b, std::size_t at) { return std::string(reinterpret_cast<const char*>(&b[at]), 4); }

// One mono 32-bit float WAV of `samples` samples and nothing after it.
void expect_one_wav(const Bytes& b, std::uint32_t samples) {
  ASSERT_GE(b.size(), 12u);
  EXPECT_EQ(tag_at(b, 0), "RIFF");
  EXPECT_EQ(u32_at(b, 4), b.size() - 8) << "the RIFF chunk is the whole stream";
  EXPECT_EQ(tag_at(b, 8), "WAVE");
  std::size_t at = 12;
  while (at + 8 <= b.size() && tag_at(b, at) != "data") at += 8 + u32_at(b, at + 4);
  ASSERT_LE(at + 8, b.size()) << "no data chunk";
  EXPECT_EQ(u32_at(b, at + 4), samples * 4u);
  EXPECT_EQ(b.size(), at + 8 + samples * 4u) << "bytes after the data chunk";
}

TEST(RenderOutput, AFullDeviceIsAnErrorWithTheSystemsReason) {
  Scratch scratch;
  // Small enough that the whole file waits in the write buffer until the end.
  const ToolRun run = run_tool({scratch.score(10), "-o", "/dev/full"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("cannot write /dev/full: No space left on device"), std::string::npos) << run.err;
  EXPECT_EQ(std::string(run.out.begin(), run.out.end()).find("wrote"), std::string::npos);
  EXPECT_TRUE(fs::exists("/dev/full"));
}

// A file-size limit cuts the file short at the header, inside the data, inside the last
// buffered bytes, or one byte before the end: the file of that name that was there, and a file
// that was not, are as they were.
TEST(RenderOutput, AFileCutShortIsAnErrorAndLeavesWhatWasThere) {
  Scratch scratch;
  struct Case {
    std::uint64_t samples;
    rlim_t limit;  // bytes; 0 means one short of the whole file
  };
  const Case cases[] = {{10, 20}, {10, 60}, {10, 0}, {100000, 300000}, {100000, 0}};
  for (const Case& c : cases) {
    const std::string score = scratch.score(c.samples);
    const fs::path wav = scratch / "out.wav";
    const fs::path fresh = scratch / "fresh.wav";
    const ToolRun whole = run_tool({score, "-o", wav.string()});
    ASSERT_EQ(whole.status, 0) << whole.err;
    const Bytes before = read_bytes(wav);
    const std::set<std::string> names = scratch.names();
    const rlim_t limit = c.limit == 0 ? before.size() - 1 : c.limit;
    for (const fs::path& path : {wav, fresh}) {
      SCOPED_TRACE(path.filename().string() + ", " + std::to_string(c.samples) + " samples cut at byte " +
                   std::to_string(limit) + " of " + std::to_string(before.size()));
      const ToolRun cut = run_tool({score, "-o", path.string()}, {}, limit);
      EXPECT_EQ(cut.status, 1);
      EXPECT_NE(cut.err.find("cannot write " + path.string() + ": File too large"), std::string::npos) << cut.err;
      EXPECT_TRUE(read_bytes(wav) == before) << "the file that was there is not as it was";
      EXPECT_EQ(scratch.names(), names);
    }
  }
}

// Interrupted part way, by each signal that ends a process from a terminal or a job control,
// the tool removes what it wrote, says so, and ends as the signal ends a process: the file of
// that name that was there is as it was, and nothing else is left.
TEST(RenderOutput, AnInterruptedRenderLeavesWhatWasThere) {
  Scratch scratch;
  fs::create_directories(scratch / "work");
  const fs::path work = scratch / "work";
  const std::string score = (work / "long.score").string();
  std::ofstream(score) << "0 on C4\n3600 end\n";
  const fs::path take = work / "take.wav";
  const ToolRun first = run_tool({scratch.score(441), "-o", take.string()});
  ASSERT_EQ(first.status, 0) << first.err;
  const Bytes before = read_bytes(take);

  for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
    for (const char* name : {"take.wav", "new.wav"}) {
      SCOPED_TRACE(std::string(strsignal(signal_number)) + ", " + name);
      std::set<std::string> names;
      for (const auto& entry : fs::directory_iterator(work)) names.insert(entry.path().filename().string());
      const fs::path out = work / name;
      const fs::path err_file = scratch / "err.txt";
      std::string out_text = out.string();
      std::vector<std::string> args = {TOVEK_RENDER_TOOL, score, "-r", "96000", "-o", out_text, "--no-progress"};
      std::vector<char*> argv;
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      const pid_t child = fork();
      if (child == 0) {
        const int err = open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (err < 0 || dup2(err, STDERR_FILENO) < 0) _exit(127);
        execv(argv[0], argv.data());
        _exit(127);
      }
      ASSERT_GT(child, 0);
      // Signalled once it has written part of the render.
      bool started = false;
      for (int wait = 0; wait < 2000 && !started; ++wait) {
        for (const auto& entry : fs::directory_iterator(work)) {
          std::error_code gone;
          const std::uintmax_t size = entry.file_size(gone);
          if (!gone && size > 100000) started = true;
        }
        if (!started) std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
      EXPECT_TRUE(started) << "no partial file appeared";
      kill(child, signal_number);
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal_number) << "status " << status;
      const Bytes err = read_bytes(err_file);
      const std::string said(err.begin(), err.end());
      const std::string expected =
          "tovek-render: interrupted; " + out.string() + (out == take ? " is left as it was" : " is not written");
      EXPECT_NE(said.find(expected), std::string::npos) << said;
      EXPECT_TRUE(read_bytes(take) == before) << "the file that was there is not as it was";
      std::set<std::string> after;
      for (const auto& entry : fs::directory_iterator(work)) after.insert(entry.path().filename().string());
      EXPECT_EQ(after, names);
    }
  }
}

// An output that is the score itself, however named, is refused before anything is written.
TEST(RenderOutput, TheScoreIsNeverTheOutput) {
  Scratch scratch;
  const std::string score = scratch.score(441);
  const Bytes before = read_bytes(score);
  fs::create_symlink(score, scratch / "link.score");
  fs::create_hard_link(score, scratch / "hard.score");
  const fs::path dir = fs::path(score).parent_path();
  const std::string names[] = {score, (dir / "." / fs::path(score).filename()).string(),
                               (scratch / "link.score").string(), (scratch / "hard.score").string()};
  for (const std::string& output : names) {
    SCOPED_TRACE(output);
    const ToolRun run = run_tool({score, "-o", output});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("tovek-render: the output " + output + " is the score itself"), std::string::npos)
        << run.err;
    EXPECT_TRUE(read_bytes(score) == before) << "the score was written over";
  }
}

// Reached through a link that is not the tool's to remove, the file is emptied instead.
TEST(RenderOutput, AFileCutShortBehindStandardOutputIsEmptied) {
  Scratch scratch;
  const fs::path redirected = scratch / "redirected.wav";
  const ToolRun run = run_tool({scratch.score(10), "-o", "/dev/stdout"}, redirected, 80);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("cannot write /dev/stdout: File too large"), std::string::npos) << run.err;
  EXPECT_TRUE(run.out.empty()) << run.out.size() << " bytes left";
}

// Standard output holds the WAV file alone, byte for byte the file the same render writes to a
// path of its own; the summary goes to standard error.
TEST(RenderOutput, AWavOnStandardOutputIsAllThatGoesThere) {
  Scratch scratch;
  const std::string score = scratch.score(441);
  const fs::path own = scratch / "own.wav";
  const ToolRun reference = run_tool({score, "-o", own.string()});
  ASSERT_EQ(reference.status, 0) << reference.err;
  const Bytes expected = read_bytes(own);

  const fs::path redirected = scratch / "redirected.wav";
  struct Case {
    std::string output;
    std::optional<fs::path> stdout_file;
  };
  const Case cases[] = {
      {"/dev/stdout", {}}, {"/proc/self/fd/1", {}}, {"/dev/stdout", redirected}, {redirected.string(), redirected}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.output + (c.stdout_file ? " with standard output sent to that file" : " into a pipe"));
    const ToolRun run = run_tool({score, "-o", c.output}, c.stdout_file);
    EXPECT_EQ(run.status, 0) << run.err;
    expect_one_wav(run.out, 441);
    EXPECT_TRUE(run.out == expected) << "not the bytes of the same render written to a file";
    EXPECT_NE(run.err.find("wrote " + c.output + ": 441 samples"), std::string::npos) << run.err;
  }
}

// The levels printed after a render, or the parameter list, cut short by a file-size limit on
// standard output: a report that did not arrive is an error.
TEST(RenderOutput, AReportCutShortIsAnError) {
  Scratch scratch;
  const fs::path report = scratch / "report.txt";
  const std::vector<std::string> cases[] = {{scratch.score(10), "-o", "/dev/null"}, {"--list-params"}};
  for (const auto& args : cases) {
    SCOPED_TRACE(args.front());
    const ToolRun run = run_tool(args, report, 10);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("tovek-render: cannot write the report: File too large"), std::string::npos) << run.err;
  }
}

}  // namespace
