// Two real runs of varnok on one image file at the same time: a large ADD and
// a small one, started together, many times over. Whatever the timing, never
// do both report success while the objects of one are missing from the card:
// the second run to take the card fails at once (the card is held for a whole
// run), or runs after the first has finished.
#include <gtest/gtest.h>

#if defined(_WIN32)
// The runs are started with posix_spawn, which Windows lacks; the hold on
// the card is tested there by the unit tests of the host file system.
TEST(ConcurrentRuns, NeverBothSucceedWhileOneLosesItsObjects) {
  GTEST_SKIP() << "starting two runs at once needs posix_spawn, which this host lacks";
}
#else
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr int kRounds = 6;
constexpr int kLarge_Objects = 24;

std::string Read_File(const fs::path& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Starts a program of the build with its arguments, standard output and
// error to `output`.
pid_t Start(const std::string& program, std::vector<std::string> arguments,
            const fs::path& output) {
  arguments.insert(arguments.begin(), std::string(PROGRAM_DIR) + "/" + program);
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = 0;
  EXPECT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

int Wait(pid_t pid) {
  int status = 0;
  EXPECT_EQ(waitpid(pid, &status, 0), pid);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ConcurrentRuns, NeverBothSucceedWhileOneLosesItsObjects) {
  std::string pattern = (fs::temp_directory_path() / "varnok-concurrent-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path directory = pattern;
  {
    std::ofstream data(directory / "data", std::ios::binary);
    data << std::string(256 * 1024, 'x');
  }
  std::vector<std::string> large;
  for (int i = 0; i < kLarge_Objects; ++i) {
    large.insert(large.end(),
                 {"-c", "ADD TOOL BIG" + std::to_string(i) + " " + (directory / "data").string()});
  }
  const std::string card = (directory / "card.img").string();
  int serialised = 0;
  for (int round = 0; round < kRounds; ++round) {
    fs::remove(card);
    ASSERT_EQ(Wait(Start("varnok-format", {"-d" + card, "-s16M"}, directory / "format.out")), 0);
    std::vector<std::string> big_run = {"-d" + card};
    big_run.insert(big_run.end(), large.begin(), large.end());
    const pid_t big = Start("varnok", big_run, directory / "big.out");
    const pid_t small =
        Start("varnok", {"-d" + card, "-c", "ADD TOOL SMALL " + (directory / "data").string()},
              directory / "small.out");
    const int big_status = Wait(big);
    const int small_status = Wait(small);
    const std::string big_out = Read_File(directory / "big.out");
    const std::string small_out = Read_File(directory / "small.out");
    // A run either finished, or was refused for the card being held.
    for (const auto& [status, out] : {std::pair{big_status, big_out}, {small_status, small_out}}) {
      if (status == 0) {
        EXPECT_NE(out.find("Finished !"), std::string::npos) << out;
      } else {
        EXPECT_NE(out.find("is in use by another run of"), std::string::npos) << out;
      }
    }
    EXPECT_TRUE(big_status == 0 || small_status == 0);
    if (big_status == 0 && small_status == 0) ++serialised;

    ASSERT_EQ(Wait(Start("varnok", {"-d" + card, "-l"}, directory / "list.out")), 0);
    const std::string listing = Read_File(directory / "list.out");
    const auto listed = [&](const std::string& name) {
      return listing.find(" " + name + "\n") != std::string::npos;
    };
    EXPECT_EQ(listed("SMALL"), small_status == 0) << listing;
    for (int i = 0; i < kLarge_Objects; ++i) {
      EXPECT_EQ(listed("BIG" + std::to_string(i)), big_status == 0) << listing;
    }
    EXPECT_EQ(Wait(Start("varnok", {"-d" + card, "--check"}, directory / "check.out")), 0)
        << Read_File(directory / "check.out");
  }
  // No time is asserted: how often the runs met is only reported.
  std::cout << kRounds - serialised << " of " << kRounds << " rounds had a run refused\n";
  fs::remove_all(directory);
}

}  // namespace
#endif
