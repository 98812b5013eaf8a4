#include "driver/program.h"

#include <csignal>
#include <cstdio>
#include <iostream>
#include <new>

#include "base/failure.h"
#include "base/messages.h"

namespace {

void Out_Of_Memory() {
  throw std::bad_alloc();
}

int Fail(const Failure& failure) {
  Report_Failure(failure);
  std::cout << '\n';
  std::cout.flush();
  return 1;
}

// Whether everything written to standard output has reached it.
bool Output_Delivered() {
  std::cout.flush();
  Document_Output().flush();
  return std::cout.good() && Document_Output().good() && std::fflush(stdout) == 0 &&
         std::ferror(stdout) == 0;
}

}  // namespace

std::ostream& Document_Output() {
  // Made before std::cout can be pointed elsewhere.
  static std::ostream document(std::cout.rdbuf());
  return document;
}

int Run_Program(const std::string& banner, const std::function<void()>& work,
                bool document_output) {
  if (document_output) {
    Document_Output();
    std::cout.rdbuf(std::cerr.rdbuf());
  }
  // Every width-padded number on standard output is zero-padded.
  std::cout.fill('0');
  std::set_new_handler(Out_Of_Memory);
  // A host file that reaches the file size limit must fail its write and be
  // reported like any other write failure, not kill the process half-way.
  // (Hosts without file size limits, such as Windows, have no such signal.)
#if defined(SIGXFSZ)
  std::signal(SIGXFSZ, SIG_IGN);
#endif
  try {
    std::cout << '\n' << banner << '\n';
    std::cout.flush();
    work();
  } catch (const Failure& failure) {
    return Fail(failure);
  } catch (const std::bad_alloc&) {
    return Fail(Failure(Failure_Kind::kFatal, "unexpectedly out of memory"));
  }
  std::cout << '\n';
  // Output that was lost (a full disk, a closed pipe) must not pass as a
  // finished run.
  if (!Output_Delivered()) {
    Report_Failure(Failure(Failure_Kind::kFatal, "cannot write to standard output"));
    return 1;
  }
  return 0;
}
