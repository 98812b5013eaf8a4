/*
 * Runs the caller's work synchronously, either between two printed lines or bare.
 */
#include "base/stage.h"

#include <iostream>

// An empty work throws std::bad_function_call, after the opening is printed.
void Show_Stage(const std::string& opening, const std::string& closing,
                const std::function<void()>& work) {
  std::cout << "\n- " << opening << std::endl;
  work();
  std::cout << "- " << closing << std::endl;
}

void No_Stage(const std::string&, const std::string&, const std::function<void()>& work) {
  work();
}
