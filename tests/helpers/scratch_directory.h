// Fresh scratch directories for tests that use the host's file system, made
// the same way on every host (POSIX's mkdtemp has no Windows counterpart),
// and the kinds of file that only some hosts can make.
#ifndef TESTS_HELPERS_SCRATCH_DIRECTORY_H_
#define TESTS_HELPERS_SCRATCH_DIRECTORY_H_

#include <string>

// Creates a new, empty directory "<stem>-<random>" in the host's directory
// for temporary files and returns its path; throws std::runtime_error when
// it cannot. The caller removes it.
std::string Make_Scratch_Directory(const std::string& stem);

// Makes a FIFO (named pipe) at `path`. Windows has none: false there, and the
// test skips with Why_No_Fifo() as its reason.
bool Make_Fifo(const std::string& path);
const char* Why_No_Fifo();

#endif  // TESTS_HELPERS_SCRATCH_DIRECTORY_H_
