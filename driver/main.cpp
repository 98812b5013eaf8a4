// Entry point of varnok: banner, command line, then one run over the card.
#include <iostream>
#include <new>

#include "driver/command_line.h"
#include "driver/messages.h"
#include "driver/run.h"

namespace {

void Out_Of_Memory() {
  throw std::bad_alloc();
}

}  // namespace

int main(int argc, char** argv) {
  // Every width-padded number on standard output is zero-padded.
  std::cout.fill('0');
  std::set_new_handler(Out_Of_Memory);
  try {
    std::cout << "\nVarnok 0.82 (3 January 2026)\n";
    std::cout.flush();
    Run_Options options = Scan_Command_Line(argc, argv);
    Run_Card(options);
  } catch (const std::bad_alloc&) {
    Fatal_Error("unexpectedly out of memory");
  }
  std::cout << '\n';
  std::cout.flush();
  return 0;
}
