#include "driver/program.h"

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

}  // namespace

int Run_Program(const std::string& banner, const std::function<void()>& work) {
  // Every width-padded number on standard output is zero-padded.
  std::cout.fill('0');
  std::set_new_handler(Out_Of_Memory);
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
  std::cout.flush();
  return 0;
}
