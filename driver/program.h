// The frame of both programs' main functions.
//
// Sets up standard output (zero fill for every padded number), installs the
// out-of-memory handler and prints the banner; then runs the program's work.
// This is the one place where failures are reported: a Failure thrown
// anywhere below is printed here, and so is memory exhaustion, as the fatal
// error "unexpectedly out of memory". After a failure one newline goes to
// standard output and the status is 1; after a finished run the status is 0.
#ifndef DRIVER_PROGRAM_H_
#define DRIVER_PROGRAM_H_

#include <functional>
#include <ostream>
#include <string>

// With `document_output` set, standard output is kept for one document that
// the work writes to Document_Output() (the JSON of --json); everything else
// the program prints for people -- the banner, progress, the summary -- goes
// to standard error instead.
int Run_Program(const std::string& banner, const std::function<void()>& work,
                bool document_output = false);

// Standard output itself, even while the program's own printing goes to
// standard error.
std::ostream& Document_Output();

#endif  // DRIVER_PROGRAM_H_
