#include "driver/check_report.h"

#include <iostream>

void Check_Report::Fault(const std::string& text) {
  std::cout << "fault: " << text << '\n';
  ++faults_;
}

void Check_Report::Catalogue_Fault(const std::string& text) {
  Fault(text);
  ++catalogue_faults_;
}

void Check_Report::Note(const std::string& text) {
  std::cout << "note: " << text << '\n';
  ++notes_;
}
