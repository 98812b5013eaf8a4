// Whether a person may be watching: the one question about the terminal that
// the program asks of the platform.
#ifndef BASE_TERMINAL_H_
#define BASE_TERMINAL_H_

// True when standard error is a terminal (a console window on Windows).
bool Standard_Error_Is_Terminal();

#endif  // BASE_TERMINAL_H_
