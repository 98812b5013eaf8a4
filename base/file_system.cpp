/*
 * Keeps the directories that still await a sync, and the choice of file system in use, which falls
 * back to the host's.
 */
#include "base/file_system.h"

// The host's own file system is in base/host_file_system_posix.cpp or
// base/host_file_system_windows.cpp, whichever the build is for.

namespace {

File_System* active_file_system = nullptr;

}  // namespace

void File_System::Note_Unsynced(const std::string& directory, const std::string& target) {
  // emplace keeps the first target noted for a directory; later ones change nothing.
  unsynced_.emplace(directory, target);
}

Io_Status File_System::Sync_Noted(std::string* failed_target) {
  std::map<std::string, std::string> noted;
  // Emptied before the loop, so the notes are gone even when a failed sync ends it early.
  noted.swap(unsynced_);
  for (const auto& [directory, target] : noted) {
    const Io_Status status = Sync_Directory(directory);
    if (!status.Ok()) {
      *failed_target = target;
      return status;
    }
  }
  return Io_Status{};
}

File_System& Active_File_System() {
  return active_file_system != nullptr ? *active_file_system : Host_File_System();
}

// previous_ is read before the body overwrites the pointer, which lets scopes nest.
Scoped_File_System::Scoped_File_System(File_System& file_system) : previous_(active_file_system) {
  active_file_system = &file_system;
}

Scoped_File_System::~Scoped_File_System() {
  active_file_system = previous_;
}
