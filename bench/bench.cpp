// The benchmark behind `make bench`: times varnok on generated disc images
// against plain `cat` and `cp` of the same bytes, and prints a table ready to
// be pasted into a README.
//
// Usage: varnok-bench [--pairs N] BUILD_DIRECTORY
//
// Every scenario is a group of jobs (the product and its baselines) that run
// in turn, A B A B (A B C A B C for three): one warm-up round, so that every
// input comes from the page cache, then N timed rounds. A ratio is the median
// of the per-round ratios, so a machine that slows down for a while slows both
// sides of a pair alike.
// Before each job, outside the timed span, its card is copied afresh from a
// pristine one, its outputs are removed, and sync() flushes what earlier jobs
// wrote, so that no job pays for another's writeback. A job's time runs from
// fork() to wait4(); its peak RSS is the child's ru_maxrss.
//
// All data lives in a scratch directory under $TMPDIR (or /tmp), removed at
// the end, after a failure and after an interrupt.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "bench/bench_discs.h"

namespace {

namespace fs = std::filesystem;

constexpr int kDefault_Pairs = 5;
constexpr int kDFS_Discs = 200;
constexpr int kSmall_ADFS_Discs = 20;
constexpr uint32_t kSmall_ADFS_Sectors = 8192;  // 2 MiB
constexpr int32_t kSmall_ADFS_Files = 12;
constexpr uint32_t kBig_ADFS_Sectors = 1048576;  // 256 MiB
constexpr int32_t kBig_ADFS_Files = 40;
constexpr int kEdited_Discs = 100;                    // PUT and GET of files inside discs
constexpr uint32_t kPut_File_Bytes = 10240;           // one 10K file into each
constexpr int kDD_Seek_Blocks = 1000;                 // where dd writes its 1M into the card
constexpr char kReclaim_Card[] = "reclaim-card.img";  // the 200 discs, the first deleted
constexpr int kGrowth_Entries = 10000;                // cost growth compares N with 2N
constexpr char kCard[] = "card.img";                  // the card every product run works on
// The card that --rescue must scan: 300M, holding one DFS disc at its top and
// the big ADFS disc below it, objects placed downward from the card's end,
// each behind its 512-byte header.
constexpr char kScan_Card[] = "scan.img";
constexpr uint64_t kScan_Card_Bytes = 300 * 1024 * 1024;
constexpr uint64_t kSector_Bytes = 512;
constexpr uint64_t kCatalogue_Offset = 512;  // two 64-byte records follow it
#ifdef __clang__
constexpr char kCompiler[] = "clang " __clang_version__;
#else
constexpr char kCompiler[] = "g++ " __VERSION__;
#endif

volatile std::sig_atomic_t g_interrupted = 0;
std::string g_scratch;

void Remove_Scratch() {
  if (g_scratch.empty()) return;
  std::error_code ignored;
  fs::remove_all(g_scratch, ignored);
  g_scratch.clear();
}

[[noreturn]] void Die(const std::string& message) {
  std::fprintf(stderr, "varnok-bench: %s\n", message.c_str());
  Remove_Scratch();
  std::exit(1);
}

void Check_Interrupt() {
  if (g_interrupted) Die("interrupted");
}

void Note(const std::string& text) {
  std::fprintf(stderr, "varnok-bench: %s\n", text.c_str());
}

std::string Read_File(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void Write_File(const std::string& path, const void* bytes, size_t length) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(static_cast<const char*>(bytes), static_cast<std::streamsize>(length));
  if (!out) Die("cannot write " + path);
}

void Write_File(const std::string& path, const std::vector<uint8_t>& bytes) {
  Write_File(path, bytes.data(), bytes.size());
}

void Write_File(const std::string& path, const std::string& text) {
  Write_File(path, text.data(), text.size());
}

void Fresh_Directory(const std::string& path) {
  fs::remove_all(path);
  fs::create_directory(path);
}

// Copies a card image keeping its holes: a formatted card is almost all hole,
// and writing it out in full before each run would only add noise.
void Copy_Card(const std::string& from, const std::string& to) {
  const int in = open(from.c_str(), O_RDONLY);
  if (in < 0) Die("cannot open " + from);
  struct stat status;
  if (fstat(in, &status) != 0) Die("cannot stat " + from);
  unlink(to.c_str());
  const int out = open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (out < 0 || ftruncate(out, status.st_size) != 0) Die("cannot create " + to);

  std::vector<char> buffer(1 << 20);
  off_t position = 0;
  while (position < status.st_size) {
    off_t data = lseek(in, position, SEEK_DATA);
    if (data < 0 && errno == ENXIO) break;  // only a hole is left
    off_t hole = data < 0 ? status.st_size : lseek(in, data, SEEK_HOLE);
    if (data < 0) data = position;  // no hole support: copy everything
    if (hole < 0) hole = status.st_size;
    for (off_t at = data; at < hole;) {
      const size_t want = static_cast<size_t>(std::min<off_t>(hole - at, buffer.size()));
      const ssize_t got = pread(in, buffer.data(), want, at);
      if (got <= 0 || pwrite(out, buffer.data(), static_cast<size_t>(got), at) != got) {
        Die("cannot copy " + from + " to " + to);
      }
      at += got;
    }
    position = hole;
  }
  close(in);
  if (close(out) != 0) Die("cannot write " + to);
}

// One program to time: its command line, where its standard output goes, and
// what must happen before each run (outside the timed span).
struct Job {
  std::vector<std::string> argv;
  std::string stdout_path = "/dev/null";
  std::function<void()> prepare;
  // For runs that process disc images: a warning means an image was unsound
  // and stored unprocessed, and the timing would measure nothing.
  bool no_warnings = false;

  std::vector<double> seconds;
  long peak_rss_kib = 0;
};

double Now() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Runs the job once in the scratch directory (the current one); returns its
// wall time and records its peak RSS. Any failure ends the benchmark: a time
// of a run that failed means nothing.
double Run(Job& job) {
  if (job.prepare) job.prepare();
  sync();
  const std::string error_path = "stderr.txt";
  std::vector<char*> argv;
  for (std::string& word : job.argv) argv.push_back(word.data());
  argv.push_back(nullptr);

  const double start = Now();
  const pid_t pid = fork();
  if (pid < 0) Die("fork failed");
  if (pid == 0) {
    const int in = open("/dev/null", O_RDONLY);
    const int out = open(job.stdout_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int error = open(error_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0 || error < 0) _exit(126);
    dup2(in, 0);
    dup2(out, 1);
    dup2(error, 2);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  while (wait4(pid, &status, 0, &usage) < 0) {
    if (errno != EINTR) Die("wait4 failed");
  }
  const double seconds = Now() - start;
  Check_Interrupt();

  std::string command = job.argv[0];
  for (size_t i = 1; i < job.argv.size() && i < 4; ++i) command += " " + job.argv[i];
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    Die("'" + command + " ...' failed:\n" + Read_File(error_path));
  }
  if (job.no_warnings && Read_File(error_path).find("warning") != std::string::npos) {
    Die("'" + command + " ...' warned, so an image is not sound:\n" + Read_File(error_path));
  }
  job.peak_rss_kib = std::max(job.peak_rss_kib, usage.ru_maxrss);
  return seconds;
}

// Sets up data and cards: the same runner, untimed.
void Run_Once(std::vector<std::string> argv) {
  Job job;
  job.argv = std::move(argv);
  Run(job);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::string Format_Seconds(double seconds) {
  char text[32];
  if (seconds < 0.01) {
    std::snprintf(text, sizeof text, "%.2f ms", seconds * 1000);
  } else if (seconds < 1) {
    std::snprintf(text, sizeof text, "%.1f ms", seconds * 1000);
  } else {
    std::snprintf(text, sizeof text, "%.2f s", seconds);
  }
  return text;
}

std::string Format_RSS(long kib) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f MiB", static_cast<double>(kib) / 1024);
  return text;
}

// The build type the product was configured with, from its CMake cache.
std::string Build_Type(const std::string& build) {
  std::ifstream cache(build + "/CMakeCache.txt");
  const std::string key = "CMAKE_BUILD_TYPE:STRING=";
  for (std::string line; std::getline(cache, line);) {
    if (line.starts_with(key) && line.size() > key.size()) return line.substr(key.size());
  }
  return "default build type";
}

// Other work on the machine shows in the times; the load average tells.
std::string Load_Average() {
  std::ifstream in("/proc/loadavg");
  std::string one, five, fifteen;
  in >> one >> five >> fifteen;
  return in ? one + " " + five + " " + fifteen : "unknown";
}

std::string Machine() {
  std::string cpu = "unknown CPU";
  std::ifstream cpuinfo("/proc/cpuinfo");
  for (std::string line; std::getline(cpuinfo, line);) {
    // x86 names its CPU "model name"; other machines only "Hardware" or "Model".
    if (line.starts_with("model name") || line.starts_with("Hardware") ||
        line.starts_with("Model")) {
      const size_t colon = line.find(':');
      if (colon != std::string::npos && colon + 2 <= line.size()) {
        cpu = line.substr(colon + 2);
        break;
      }
    }
  }
  utsname system{};
  uname(&system);
  return cpu + ", " + std::to_string(sysconf(_SC_NPROCESSORS_ONLN)) + " cores, " + system.sysname +
         " " + system.release + " " + system.machine;
}

// 20000 as "20,000".
std::string With_Commas(int number) {
  const std::string digits = std::to_string(number);
  std::string text;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return text;
}

// The jobs of one scenario, and which of them are compared with which.
struct Comparison {
  std::string scenario;
  size_t product;
  std::string baseline_name;
  size_t baseline;
};

struct Group {
  std::string title;
  std::vector<Job> jobs;
  std::vector<Comparison> comparisons;
};

struct Report {
  std::vector<std::string> rows;
  std::vector<std::string> rss_rows;
};

void Run_Group(Group& group, int pairs, Report& report) {
  Note(group.title);
  for (Job& job : group.jobs) Run(job);  // warm-up
  for (int round = 0; round < pairs; ++round) {
    for (Job& job : group.jobs) job.seconds.push_back(Run(job));
  }
  for (const Comparison& comparison : group.comparisons) {
    const Job& product = group.jobs[comparison.product];
    const Job& baseline = group.jobs[comparison.baseline];
    std::vector<double> ratios;
    for (int round = 0; round < pairs; ++round) {
      ratios.push_back(product.seconds[round] / baseline.seconds[round]);
    }
    char ratio[32];
    std::snprintf(ratio, sizeof ratio, "%.2fx", Median(ratios));
    report.rows.push_back("| " + comparison.scenario + " | " + comparison.baseline_name + " | " +
                          ratio + " | " + Format_Seconds(Median(product.seconds)) + " | " +
                          Format_Seconds(Median(baseline.seconds)) + " | " +
                          Format_RSS(product.peak_rss_kib) + " |");
  }
}

void Add_RSS_Row(Report& report, const std::string& path, const Job& job) {
  report.rss_rows.push_back("| " + path + " | " + Format_RSS(job.peak_rss_kib) + " |");
}

// The pieces every scenario is built from.
class Bench {
 public:
  Bench(const std::string& build, int pairs)
      : varnok_(build + "/varnok"),
        format_(build + "/varnok-format"),
        build_type_(Build_Type(build)),
        load_at_start_(Load_Average()),
        pairs_(pairs) {}

  void Make_Data();
  void Run_All();
  void Print() const;

 private:
  Job Product(const std::string& pristine_card, std::vector<std::string> arguments,
              bool no_warnings = false) const;
  Job Cat(const std::vector<std::string>& files) const;
  Job Copy(const std::vector<std::string>& files) const;
  static Job Synced(Job job, const std::string& written);
  Job Extract() const;
  Job Backup() const;
  void Format_Card(const std::string& card, const std::string& size) const;

  void Run_DFS_Adds();
  void Run_Big_ADFS_Add();
  void Run_Small_ADFS_Adds();
  void Run_Extract_And_Backup();
  void Run_Synced_Baselines();
  void Run_Rescue_Scan();
  void Run_Verify();
  void Run_Growth();
  void Run_Disc_Files();
  void Run_Reclaim();
  void Make_Scan_Card() const;

  std::string varnok_;
  std::string format_;
  std::string build_type_;
  std::string load_at_start_;
  int pairs_;
  std::vector<std::string> dfs_files_;
  std::vector<std::string> small_adfs_files_;
  Report report_;
};

Job Bench::Product(const std::string& pristine_card, std::vector<std::string> arguments,
                   bool no_warnings) const {
  Job job;
  job.argv = {varnok_, std::string("-d") + kCard};
  job.argv.insert(job.argv.end(), arguments.begin(), arguments.end());
  job.prepare = [pristine_card] { Copy_Card(pristine_card, kCard); };
  job.no_warnings = no_warnings;
  return job;
}

Job Bench::Cat(const std::vector<std::string>& files) const {
  Job job;
  job.argv = {"cat"};
  job.argv.insert(job.argv.end(), files.begin(), files.end());
  job.stdout_path = "cat.out";
  job.prepare = [] { unlink("cat.out"); };
  return job;
}

Job Bench::Copy(const std::vector<std::string>& files) const {
  Job job;
  job.argv = {"cp"};
  job.argv.insert(job.argv.end(), files.begin(), files.end());
  job.argv.push_back("cp-out/");
  job.prepare = [] { Fresh_Directory("cp-out"); };
  return job;
}

// The same job, then the file system holding `written` synced (`sync -f`):
// the product hands what it wrote to storage before it reports success, so
// this baseline shows its cost apart from that flush.
Job Bench::Synced(Job job, const std::string& written) {
  std::vector<std::string> argv = {"sh", "-c", "\"$@\" && exec sync -f \"$0\"", written};
  argv.insert(argv.end(), job.argv.begin(), job.argv.end());
  job.argv = std::move(argv);
  return job;
}

void Bench::Format_Card(const std::string& card, const std::string& size) const {
  Run_Once({format_, "-d" + card, "-s" + size});
}

std::string Numbered(const std::string& prefix, int number, int width) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%0*d", width, number);
  return prefix + digits;
}

void Bench::Make_Data() {
  Note("making disc images and cards in " + g_scratch);
  fs::create_directory("dfs");
  fs::create_directory("adfs");
  std::string add_dfs;
  for (int disc = 0; disc < kDFS_Discs; ++disc) {
    const std::string name = Numbered("D", disc, 3);
    dfs_files_.push_back("dfs/" + name + ".ssd");
    Write_File(dfs_files_.back(), Make_Bench_DFS_Image(static_cast<uint32_t>(disc)));
    add_dfs += "ADD DFS DISC N " + name + " " + dfs_files_.back() + "\n";
    Check_Interrupt();
  }
  Write_File("add-dfs.txt", add_dfs);
  Write_File("add-dfs-compact.txt", "DO COMPACT\n" + add_dfs);
  Write_File("add-dfs-shrink.txt", "DO SHRINK\n" + add_dfs);

  std::string add_adfs;
  for (int disc = 0; disc < kSmall_ADFS_Discs; ++disc) {
    const std::string name = Numbered("A", disc, 2);
    small_adfs_files_.push_back("adfs/" + name + ".adf");
    Write_File(small_adfs_files_.back(),
               Make_Bench_ADFS_Image(kSmall_ADFS_Sectors, kSmall_ADFS_Files,
                                     1000 + static_cast<uint32_t>(disc)));
    add_adfs += "ADD ADFS DISC N " + name + " " + small_adfs_files_.back() + "\n";
  }
  Write_File("add-adfs.txt", add_adfs);
  Write_File("add-adfs-compact.txt", "DO COMPACT\n" + add_adfs);
  Check_Interrupt();
  // Freed at once, so that the runner forks every job from a small process.
  Write_File("adfs/BIG.adf", Make_Bench_ADFS_Image(kBig_ADFS_Sectors, kBig_ADFS_Files, 7));
  Check_Interrupt();

  std::string extract;
  for (int disc = 0; disc < kDFS_Discs; ++disc) {
    const std::string name = Numbered("D", disc, 3);
    extract += "EXTRACT DFS DISC N " + name + " extract/" + name + ".ssd\n";
  }
  Write_File("extract.txt", extract);
  // One 10K file into each of 100 discs, and every file of those discs out.
  fs::create_directory("put");
  std::string put, get, get_source;
  for (int disc = 0; disc < kEdited_Discs; ++disc) {
    const std::string name = Numbered("D", disc, 3);
    const std::string file = Numbered("put/P", disc, 2) + ".bin";
    std::vector<uint8_t> bytes(kPut_File_Bytes);
    for (uint32_t i = 0; i < kPut_File_Bytes; ++i) bytes[i] = uint8_t(i * 7 + uint32_t(disc));
    Write_File(file, bytes);
    put += "PUT DFS DISC " + name + " " + Numbered("$.PUT", disc, 2) + " 1900 8023 " + file + "\n";
    get += "GET DFS DISC " + name + " * get/" + name + "/\n";
    get_source += "GET DFS DISC " + name + " * get-source/" + name + "/\n";
  }
  Write_File("put.txt", put);
  Write_File("get.txt", get);
  Write_File("get-source.txt", get_source);
  for (int entries : {kGrowth_Entries, 2 * kGrowth_Entries}) {
    std::string lines;
    for (int file = 1; file <= entries; ++file) {
      lines += "NEW FILE F" + std::to_string(file) + " 1K\n";
    }
    Write_File("new-" + std::to_string(entries) + ".txt", lines);
  }

  // Pristine cards: formatted ones, and ones already holding what a job reads.
  Format_Card("fresh.img", "64M");
  Format_Card("fresh-big.img", "300M");
  Copy_Card("fresh.img", "dfs-card.img");
  Run_Once({varnok_, "-ddfs-card.img", "add-dfs.txt"});
  // The files GET gets, as plain host files for cp.
  Copy_Card("dfs-card.img", kCard);
  Run_Once({varnok_, std::string("-d") + kCard, "--no-inf", "get-source.txt"});
  for (int entries : {kGrowth_Entries, 2 * kGrowth_Entries}) {
    const std::string card = "grow-" + std::to_string(entries) + ".img";
    Copy_Card("fresh.img", card);
    Run_Once({varnok_, "-d" + card, "new-" + std::to_string(entries) + ".txt"});
  }
  Make_Scan_Card();
}

// A card whose catalogue records and the big disc's object header are lost:
// nothing says where the objects start, so the rescue scans every sector
// from the catalogue up through the big disc's 256 MiB to the DFS disc's
// header.
void Bench::Make_Scan_Card() const {
  Format_Card(kScan_Card, "300M");
  Run_Once({varnok_, std::string("-d") + kScan_Card, "-c", "ADD DFS DISC N D000 " + dfs_files_[0],
            "-c", "ADD ADFS DISC N BIG adfs/BIG.adf"});
  const uint64_t dfs_header = kScan_Card_Bytes - fs::file_size(dfs_files_[0]) - kSector_Bytes;
  const uint64_t big_header = dfs_header - fs::file_size("adfs/BIG.adf") - kSector_Bytes;
  const std::vector<char> zeros(kSector_Bytes);
  const int card = open(kScan_Card, O_WRONLY);
  if (card < 0 ||
      pwrite(card, zeros.data(), zeros.size(), off_t(big_header)) != off_t(kSector_Bytes) ||
      pwrite(card, zeros.data(), zeros.size(), off_t(kCatalogue_Offset)) != off_t(kSector_Bytes) ||
      close(card) != 0) {
    Die("cannot damage the scan card");
  }
  Job check;
  check.argv = {varnok_, std::string("-d") + kScan_Card, "--rescue", "-n"};
  check.stdout_path = "rescue.txt";
  Run(check);
  if (Read_File("rescue.txt").find("Scanning the card from 00000200") == std::string::npos) {
    Die("the rescue of the scan card does not scan:\n" + Read_File("rescue.txt"));
  }
}

void Bench::Run_DFS_Adds() {
  Group group{"ADD of 200 DFS discs: cat, plain, COMPACT, SHRINK", {}, {}};
  group.jobs.push_back(Cat(dfs_files_));
  group.jobs.push_back(Product("fresh.img", {"add-dfs.txt"}));
  group.jobs.push_back(Product("fresh.img", {"add-dfs-compact.txt"}, true));
  group.jobs.push_back(Product("fresh.img", {"add-dfs-shrink.txt"}, true));
  const std::string what = "ADD 200 DFS discs of 200K (40 MB)";
  group.comparisons = {{what, 1, "cat", 0},
                       {what + ", DO COMPACT", 2, "plain ADD", 1},
                       {what + ", DO COMPACT", 2, "cat", 0},
                       {what + ", DO SHRINK", 3, "plain ADD", 1},
                       {what + ", DO SHRINK", 3, "cat", 0}};
  Run_Group(group, pairs_, report_);
  Add_RSS_Row(report_, "plain ADD, 200 DFS discs", group.jobs[1]);
}

void Bench::Run_Big_ADFS_Add() {
  Group group{"ADD of one 256 MiB ADFS disc: cat, plain, COMPACT", {}, {}};
  const std::string add = "ADD ADFS DISC N BIG adfs/BIG.adf";
  group.jobs.push_back(Cat({"adfs/BIG.adf"}));
  group.jobs.push_back(Product("fresh-big.img", {"-c", add}));
  group.jobs.push_back(Product("fresh-big.img", {"-c", "DO COMPACT", "-c", add}, true));
  const std::string what = "ADD one ADFS disc of 256 MiB";
  group.comparisons = {{what, 1, "cat", 0}, {what + ", DO COMPACT", 2, "plain ADD", 1}};
  Run_Group(group, pairs_, report_);
  Add_RSS_Row(report_, "plain ADD, one 256 MiB ADFS disc", group.jobs[1]);
}

void Bench::Run_Small_ADFS_Adds() {
  Group group{"ADD of 20 ADFS discs of 2 MiB: cat, plain, COMPACT", {}, {}};
  group.jobs.push_back(Cat(small_adfs_files_));
  group.jobs.push_back(Product("fresh.img", {"add-adfs.txt"}));
  group.jobs.push_back(Product("fresh.img", {"add-adfs-compact.txt"}, true));
  const std::string what = "ADD 20 ADFS discs of 2 MiB";
  group.comparisons = {{what, 1, "cat", 0}, {what + ", DO COMPACT", 2, "plain ADD", 1}};
  Run_Group(group, pairs_, report_);
}

// EXTRACT of every disc of the card of 200 DFS discs into a fresh directory.
Job Bench::Extract() const {
  Job job = Product("dfs-card.img", {"extract.txt"});
  job.prepare = [] {
    Copy_Card("dfs-card.img", kCard);
    Fresh_Directory("extract");
  };
  return job;
}

// BACKUP of the card of 200 DFS discs into a directory it makes.
Job Bench::Backup() const {
  Job job = Product("dfs-card.img", {"-c", "BACKUP backup"});
  job.prepare = [] {
    Copy_Card("dfs-card.img", kCard);
    fs::remove_all("backup");
  };
  return job;
}

void Bench::Run_Extract_And_Backup() {
  Group group{"EXTRACT and BACKUP of the 200 DFS discs: cp, EXTRACT, BACKUP", {}, {}};
  group.jobs.push_back(Copy(dfs_files_));
  group.jobs.push_back(Extract());
  group.jobs.push_back(Backup());
  group.comparisons = {{"EXTRACT 200 DFS discs (one run)", 1, "cp", 0},
                       {"BACKUP of the card of 200 DFS discs", 2, "cp", 0}};
  Run_Group(group, pairs_, report_);
  Add_RSS_Row(report_, "EXTRACT of 200 DFS discs", group.jobs[1]);
  Add_RSS_Row(report_, "BACKUP of 200 DFS discs", group.jobs[2]);
}

// The product syncs what it writes before it reports success; cat and cp
// do not. Against the same copies followed by a sync of the file system, in
// a group of their own, the pairs show what the product costs beyond that.
void Bench::Run_Synced_Baselines() {
  Group group{"ADD, EXTRACT and BACKUP against cat and cp followed by a sync", {}, {}};
  group.jobs.push_back(Synced(Cat(dfs_files_), "cat.out"));
  group.jobs.push_back(Product("fresh.img", {"add-dfs.txt"}));
  group.jobs.push_back(Synced(Copy(dfs_files_), "cp-out"));
  group.jobs.push_back(Extract());
  group.jobs.push_back(Backup());
  group.jobs.push_back(Synced(Cat(small_adfs_files_), "cat.out"));
  group.jobs.push_back(Product("fresh.img", {"add-adfs.txt"}));
  group.comparisons = {{"ADD 200 DFS discs of 200K (40 MB)", 1, "cat, then sync", 0},
                       {"ADD 20 ADFS discs of 2 MiB", 6, "cat, then sync", 5},
                       {"EXTRACT 200 DFS discs (one run)", 3, "cp, then sync", 2},
                       {"BACKUP of the card of 200 DFS discs", 4, "cp, then sync", 2}};
  Run_Group(group, pairs_, report_);
}

// The rescue's scan of a 300M card (a dry run: it writes nothing) against
// cat of the same card to /dev/null.
void Bench::Run_Rescue_Scan() {
  Group group{"--rescue scanning a card of 300M: cat, rescue", {}, {}};
  Job cat = Cat({kScan_Card});
  cat.stdout_path = "/dev/null";
  group.jobs.push_back(cat);
  Job rescue;
  rescue.argv = {varnok_, std::string("-d") + kScan_Card, "--rescue", "-n"};
  group.jobs.push_back(rescue);
  group.comparisons = {{"--rescue -n scanning a card of 300M", 1, "cat to /dev/null", 0}};
  Run_Group(group, pairs_, report_);
}

// --verify reads every sector the run wrote back from the card past the
// host's cache (O_DIRECT here), and copies every object through the process:
// the same ADDs with and without it.
void Bench::Run_Verify() {
  Group group{"ADD with and without --verify: 200 DFS discs, one 256 MiB ADFS disc", {}, {}};
  const std::string add_big = "ADD ADFS DISC N BIG adfs/BIG.adf";
  group.jobs.push_back(Product("fresh.img", {"add-dfs.txt"}));
  group.jobs.push_back(Product("fresh.img", {"--verify", "add-dfs.txt"}));
  group.jobs.push_back(Product("fresh-big.img", {"-c", add_big}));
  group.jobs.push_back(Product("fresh-big.img", {"--verify", "-c", add_big}));
  group.comparisons = {{"ADD 200 DFS discs of 200K (40 MB), --verify", 1, "without --verify", 0},
                       {"ADD one ADFS disc of 256 MiB, --verify", 3, "without --verify", 2}};
  Run_Group(group, pairs_, report_);
  Add_RSS_Row(report_, "ADD with --verify, one 256 MiB ADFS disc", group.jobs[3]);
}

// Each operation on a card of N entries against the same on 2N: the ratio is
// t(2N)/t(N), 2 for a cost that grows linearly with the catalogue.
void Bench::Run_Growth() {
  const std::string small = std::to_string(kGrowth_Entries);
  const std::string large = std::to_string(2 * kGrowth_Entries);
  const std::string small_card = "grow-" + small + ".img";
  const std::string large_card = "grow-" + large + ".img";
  const std::string small_text = With_Commas(kGrowth_Entries);
  const std::string large_text = With_Commas(2 * kGrowth_Entries);
  struct Operation {
    std::string what;
    std::function<std::vector<std::string>(int entries)> arguments;
  };
  const std::vector<Operation> operations = {
      {"listing (-l)",
       [](int) {
         return std::vector<std::string>{"-l", "-c", "DO NONE"};
       }},
      {"DELETE of one file",
       [](int entries) {
         return std::vector<std::string>{"-c", "DELETE FILE F" + std::to_string(entries / 2)};
       }},
      {"RENAME of one file",
       [](int entries) {
         const std::string middle = std::to_string(entries / 2);
         return std::vector<std::string>{"-c", "RENAME FILE F" + middle + " R" + middle};
       }},
      {"ADD of one DFS disc", [](int) {
         return std::vector<std::string>{"-c", "ADD DFS DISC N EXTRA dfs/D000.ssd"};
       }}};
  const std::string baseline = "t(N), N = " + small_text;

  Group build{"NEW FILE x N in one run, N = " + small_text + " and " + large_text, {}, {}};
  build.jobs.push_back(Product("fresh.img", {"new-" + small + ".txt"}));
  build.jobs.push_back(Product("fresh.img", {"new-" + large + ".txt"}));
  build.comparisons = {{"growth: NEW FILE x N in one run, t(2N)/t(N)", 1, baseline, 0}};
  Run_Group(build, pairs_, report_);

  for (const Operation& operation : operations) {
    Group group{
        operation.what + " on cards of " + small_text + " and " + large_text + " entries", {}, {}};
    group.jobs.push_back(Product(small_card, operation.arguments(kGrowth_Entries)));
    group.jobs.push_back(Product(large_card, operation.arguments(2 * kGrowth_Entries)));
    group.comparisons = {{"growth: " + operation.what + ", t(2N)/t(N)", 1, baseline, 0}};
    Run_Group(group, pairs_, report_);
    if (operation.what.starts_with("listing")) {
      Add_RSS_Row(report_, "listing, " + small_text + " entries", group.jobs[0]);
      Add_RSS_Row(report_, "listing, " + large_text + " entries", group.jobs[1]);
    }
  }
}

// PUT of a 10K file into each of 100 discs in one run (file data, then every
// disc's catalogue through one journal) against dd of the same 1M into the
// card and a sync; GET of every file of those discs (--no-inf: the same
// bytes) against cp of the same files, and cp with a sync.
void Bench::Run_Disc_Files() {
  Group group{"PUT and GET of files inside 100 DFS discs: dd, PUT, cp, GET", {}, {}};
  Job dd;
  dd.argv = {"sh", "-c",
             "cat put/*.bin | dd of=" + std::string(kCard) + " bs=" +
                 std::to_string(kPut_File_Bytes) + " seek=" + std::to_string(kDD_Seek_Blocks) +
                 " conv=notrunc status=none && exec sync -f " + kCard};
  dd.prepare = [] { Copy_Card("dfs-card.img", kCard); };
  group.jobs.push_back(dd);
  group.jobs.push_back(Product("dfs-card.img", {"put.txt"}));
  Job copy;
  copy.argv = {"cp", "-R", "get-source/.", "cp-out"};
  copy.prepare = [] { Fresh_Directory("cp-out"); };
  group.jobs.push_back(copy);
  group.jobs.push_back(Synced(copy, "cp-out"));
  Job get = Product("dfs-card.img", {"--no-inf", "get.txt"});
  get.prepare = [] {
    Copy_Card("dfs-card.img", kCard);
    Fresh_Directory("get");
  };
  group.jobs.push_back(get);
  group.comparisons = {{"PUT 100 files of 10K into 100 DFS discs (one run)", 1, "dd, then sync", 0},
                       {"GET every file of 100 DFS discs (1000 files)", 4, "cp", 2},
                       {"GET every file of 100 DFS discs (1000 files)", 4, "cp, then sync", 3}};
  Run_Group(group, pairs_, report_);
  Add_RSS_Row(report_, "PUT into 100 DFS discs", group.jobs[1]);
  Add_RSS_Row(report_, "GET of every file of 100 DFS discs", group.jobs[4]);
}

// The card addresses of RECLAIM -n's "Moves ... from <old> to <new>" lines,
// highest object first.
std::vector<std::pair<uint64_t, uint64_t>> Planned_Moves(const std::string& plan) {
  std::vector<std::pair<uint64_t, uint64_t>> moves;
  std::istringstream lines(plan);
  for (std::string line; std::getline(lines, line);) {
    const size_t from = line.find(" from ");
    const size_t to = line.find(" to ", from == std::string::npos ? 0 : from);
    if (!line.starts_with("Moves ") || from == std::string::npos || to == std::string::npos) {
      continue;
    }
    moves.emplace_back(std::stoull(line.substr(from + 6, 8), nullptr, 16),
                       std::stoull(line.substr(to + 4, 8), nullptr, 16));
  }
  return moves;
}

// RECLAIM of the card of 200 DFS discs whose first (the highest) is deleted:
// the other 199 move up by one disc, each through a journal of its own,
// against dd of the same bytes from their old place to their new one in the
// card, and a sync. The discs are all as large, so the moved bytes are one
// run from the lowest object header up to the deleted disc.
void Bench::Run_Reclaim() {
  Copy_Card("dfs-card.img", kReclaim_Card);
  Run_Once({varnok_, std::string("-d") + kReclaim_Card, "-c", "DELETE DFS DISC D000"});
  Job plan;
  plan.argv = {varnok_, std::string("-d") + kReclaim_Card, "-n", "-c", "RECLAIM"};
  plan.stdout_path = "reclaim-plan.txt";
  Run(plan);
  const auto moves = Planned_Moves(Read_File("reclaim-plan.txt"));
  if (moves.empty()) Die("RECLAIM -n planned no moves");
  const uint64_t shift = moves.front().second - moves.front().first;
  const uint64_t start = moves.back().first - kSector_Bytes;
  const uint64_t sectors = (moves.front().first + shift - start) / kSector_Bytes;
  Group group{"RECLAIM of 200 DFS discs, the first deleted: dd, RECLAIM", {}, {}};
  Job dd;
  dd.argv = {"sh", "-c",
             "dd if=" + std::string(kCard) + " of=" + kCard +
                 " bs=512 skip=" + std::to_string(start / kSector_Bytes) +
                 " seek=" + std::to_string((start + shift) / kSector_Bytes) + " count=" +
                 std::to_string(sectors) + " conv=notrunc status=none && exec sync -f " + kCard};
  dd.prepare = [] { Copy_Card(kReclaim_Card, kCard); };
  group.jobs.push_back(dd);
  group.jobs.push_back(Product(kReclaim_Card, {"-c", "RECLAIM"}));
  group.comparisons = {
      {"RECLAIM 199 DFS discs over the first of 200 (deleted)", 1, "dd, then sync", 0}};
  Run_Group(group, pairs_, report_);
  Add_RSS_Row(report_, "RECLAIM of 199 DFS discs", group.jobs[1]);
}

void Bench::Run_All() {
  Run_DFS_Adds();
  Run_Big_ADFS_Add();
  Run_Small_ADFS_Adds();
  Run_Extract_And_Backup();
  Run_Synced_Baselines();
  Run_Rescue_Scan();
  Run_Verify();
  Run_Disc_Files();
  Run_Reclaim();
  Run_Growth();
}

void Bench::Print() const {
  std::printf("Machine: %s\n", Machine().c_str());
  std::printf("Build: %s, %s. Pairs per scenario: %d, product and baseline alternating.\n",
              build_type_.c_str(), kCompiler, pairs_);
  std::printf("Times are medians of wall time; a ratio is the median of the per-pair ratios.\n");
  std::printf("Load average: %s at the start, %s at the end.\n\n", load_at_start_.c_str(),
              Load_Average().c_str());
  std::printf("| scenario | baseline | ratio | product | baseline | product peak RSS |\n");
  std::printf("|---|---|--:|--:|--:|--:|\n");
  for (const std::string& row : report_.rows) std::printf("%s\n", row.c_str());
  std::printf("\nPeak RSS of the streaming paths (largest single process):\n\n");
  std::printf("| path | peak RSS |\n|---|--:|\n");
  for (const std::string& row : report_.rss_rows) std::printf("%s\n", row.c_str());
}

void On_Signal(int) {
  g_interrupted = 1;
}

[[noreturn]] void Usage() {
  std::fprintf(stderr, "usage: varnok-bench [--pairs N] BUILD_DIRECTORY\n");
  std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
  int pairs = kDefault_Pairs;
  std::string build;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--pairs" && i + 1 < argc) {
      pairs = std::atoi(argv[++i]);
      if (pairs < 1) Usage();
    } else if (build.empty() && !argument.starts_with("-")) {
      build = argument;
    } else {
      Usage();
    }
  }
  if (build.empty()) Usage();
  std::error_code error;
  const std::string given = build;
  build = fs::canonical(given, error).string();
  if (error || !fs::exists(build + "/varnok") || !fs::exists(build + "/varnok-format")) {
    std::fprintf(stderr, "varnok-bench: no varnok and varnok-format in %s\n", given.c_str());
    return 1;
  }

  struct sigaction action {};
  action.sa_handler = On_Signal;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal_number, &action, nullptr);

  const char* tmpdir = std::getenv("TMPDIR");
  std::string pattern =
      std::string(tmpdir != nullptr && *tmpdir != 0 ? tmpdir : "/tmp") + "/varnok-bench.XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) {
    std::fprintf(stderr, "varnok-bench: cannot make a scratch directory from %s\n",
                 pattern.c_str());
    return 1;
  }
  g_scratch = pattern;
  if (chdir(g_scratch.c_str()) != 0) Die("cannot enter " + g_scratch);

  const double start = Now();
  Bench bench(build, pairs);
  try {
    bench.Make_Data();
    bench.Run_All();
  } catch (const std::exception& failure) {
    Die(failure.what());
  }
  Remove_Scratch();
  bench.Print();
  Note("done in " + std::to_string(static_cast<int>(Now() - start)) + " s");
  return 0;
}
