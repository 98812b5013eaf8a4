#include "base/progress.h"

#include <chrono>
#include <cstdio>
#include <iostream>
#include <streambuf>

#include "base/terminal.h"

namespace {

// A second of work passes before the line shows: shorter work never shows it.
constexpr double kFirst_Draw_Seconds = 1.0;
// At most four redraws a second: enough to see it move, too few to cost.
constexpr double kRedraw_Seconds = 0.25;
constexpr uint64_t kKibibyte = 1024;
constexpr uint64_t kMebibyte = 1024 * 1024;

Progress_Mode g_mode = Progress_Mode::kAuto;
Progress_Meter* g_active = nullptr;

std::string Size_Text(double bytes) {
  char text[32];
  if (bytes < double(kMebibyte)) {
    std::snprintf(text, sizeof text, "%lluK", static_cast<unsigned long long>(bytes / kKibibyte));
  } else {
    std::snprintf(text, sizeof text, "%.1fM", bytes / double(kMebibyte));
  }
  return text;
}

double Steady_Seconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

void Set_Progress_Mode(Progress_Mode mode) {
  g_mode = mode;
}

std::string Progress_Text(const std::string& label, uint64_t done, uint64_t total, double seconds) {
  const uint64_t percent = done >= total ? 100 : done * 100 / total;
  const double rate = seconds > 0 ? double(done) / seconds : 0;
  return label + " " + Size_Text(double(done)) + " of " + Size_Text(double(total)) + " (" +
         std::to_string(percent) + "%), " + Size_Text(rate) + "/s";
}

Progress_Meter::Progress_Meter(std::string label, uint64_t total, Clock clock, Sink sink)
    : label_(std::move(label)), total_(total), clock_(std::move(clock)), sink_(std::move(sink)) {
  start_ = clock_();
  next_draw_ = start_ + kFirst_Draw_Seconds;
}

Progress_Meter::~Progress_Meter() {
  Erase(Redraw::kAllowed);
}

void Progress_Meter::Advance(uint64_t bytes) {
  done_ += bytes;
  // Work that is done needs no line: the scope's end erases it at once.
  if (redraw_ == Redraw::kHeld || done_ >= total_) return;
  const double now = clock_();
  if (now < next_draw_) return;
  next_draw_ = now + kRedraw_Seconds;
  const std::string text = Progress_Text(label_, done_, total_, now - start_);
  // Blanks cover what is left of a longer line drawn before.
  sink_("\r" + text + std::string(shown_ > text.size() ? shown_ - text.size() : 0, ' '));
  shown_ = text.size();
}

void Progress_Meter::Erase(Redraw redraw) {
  redraw_ = redraw;
  if (shown_ == 0) return;
  sink_("\r" + std::string(shown_, ' ') + "\r");
  shown_ = 0;
}

// While a line is shown, standard output and standard error pass through
// here: the line is erased before anything else is written, and kept away
// while that output has a line open (a terminal's line buffering holds it
// back until its newline).
class Progress_Scope::Output_Guard {
 public:
  explicit Output_Guard(Progress_Meter& meter)
      : output_(std::cout.rdbuf(), meter), error_(std::cerr.rdbuf(), meter) {
    std::cout.rdbuf(&output_);
    std::cerr.rdbuf(&error_);
  }
  ~Output_Guard() {
    std::cout.rdbuf(output_.Target());
    std::cerr.rdbuf(error_.Target());
  }

 private:
  class Erasing_Buffer : public std::streambuf {
   public:
    Erasing_Buffer(std::streambuf* target, Progress_Meter& meter)
        : target_(target), meter_(meter) {}
    std::streambuf* Target() const { return target_; }

   protected:
    int_type overflow(int_type c) override {
      if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
      const char one = traits_type::to_char_type(c);
      return xsputn(&one, 1) == 1 ? c : traits_type::eof();
    }
    std::streamsize xsputn(const char* text, std::streamsize count) override {
      if (count <= 0) return 0;
      meter_.Erase(Progress_Meter::Redraw::kHeld);
      const std::streamsize written = target_->sputn(text, count);
      meter_.Erase(text[count - 1] == '\n' ? Progress_Meter::Redraw::kAllowed
                                           : Progress_Meter::Redraw::kHeld);
      return written;
    }
    int sync() override { return target_->pubsync(); }

   private:
    std::streambuf* target_;
    Progress_Meter& meter_;
  };

  Erasing_Buffer output_;
  Erasing_Buffer error_;
};

Progress_Scope::Progress_Scope(const std::string& label, uint64_t total) {
  if (g_mode == Progress_Mode::kOff) return;
  if (g_mode == Progress_Mode::kAuto && !Standard_Error_Is_Terminal()) return;
  Open(label, total, Steady_Seconds);
}

Progress_Scope::Progress_Scope(const std::string& label, uint64_t total,
                               Progress_Meter::Clock clock) {
  Open(label, total, std::move(clock));
}

void Progress_Scope::Open(const std::string& label, uint64_t total, Progress_Meter::Clock clock) {
  if (g_active != nullptr) return;
  // The line goes straight to standard error, past the guard.
  std::streambuf* const error = std::cerr.rdbuf();
  meter_ = std::make_unique<Progress_Meter>(
      label, total, std::move(clock), [error](const std::string& text) {
        error->sputn(text.data(), std::streamsize(text.size()));
        error->pubsync();
      });
  guard_ = std::make_unique<Output_Guard>(*meter_);
  g_active = meter_.get();
}

Progress_Scope::~Progress_Scope() {
  if (meter_ == nullptr) return;
  g_active = nullptr;
  guard_.reset();
  meter_.reset();
}

void Progress_Advance(uint64_t bytes) {
  if (g_active != nullptr) g_active->Advance(bytes);
}
