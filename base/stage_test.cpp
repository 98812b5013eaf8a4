/*
 * Checks Show_Stage through a buffer swapped into std::cout, whose snapshot changes only on a
 * flush, so unflushed text is missing from the comparisons.
 */
#include "base/stage.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <stdexcept>

namespace {

// Standard output as the user sees it: only what has been flushed.
class Flushed_Output : public std::stringbuf {
 public:
  Flushed_Output() : saved_(std::cout.rdbuf(this)) {}
  ~Flushed_Output() override { std::cout.rdbuf(saved_); }
  const std::string& Seen() const { return seen_; }

 protected:
  // std::endl gets here through flush(); str() holds everything written so far, so each snapshot
  // is cumulative.
  int sync() override {
    seen_ = str();
    return 0;
  }

 private:
  std::streambuf* saved_;
  std::string seen_;
};

TEST(Stage, FramesTheWorkAndFlushesEachFramingLine) {
  Flushed_Output output;
  Show_Stage("Reading commands", "Reading done", [&] {
    EXPECT_EQ(output.Seen(), "\n- Reading commands\n");
    // Ends in "\n" without a flush, so the closing line's flush is what makes it seen.
    std::cout << "work\n";
  });
  EXPECT_EQ(output.Seen(), "\n- Reading commands\nwork\n- Reading done\n");
}

TEST(Stage, AFailingWorkLeavesTheStageOpen) {
  Flushed_Output output;
  EXPECT_THROW(
      Show_Stage("Updating commands", "Updating done", [] { throw std::runtime_error("failed"); }),
      std::runtime_error);
  EXPECT_EQ(output.Seen(), "\n- Updating commands\n");
}

}  // namespace
