/*
 * Asks the platform's isatty about stderr; Windows may answer any nonzero value, POSIX 1.
 */
#include "base/terminal.h"

#ifdef _WIN32
#include <io.h>

#include <cstdio>

bool Standard_Error_Is_Terminal() {
  return _isatty(_fileno(stderr)) != 0;
}
#else
#include <unistd.h>

bool Standard_Error_Is_Terminal() {
  return isatty(STDERR_FILENO) == 1;
}
#endif
