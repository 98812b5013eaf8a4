// The disc options: how ADD stores DFS and ADFS disc images, and what it does
// with a name that an object on the card holds already.
//
// The run keeps one current set, changed only by DO lines as they are read;
// every command copies the current set when its line is read, so a DO governs
// exactly the commands read after it. ADD and EXTRACT set `lacing` in their
// own copy from the lacing indicator; disc processing may switch compact,
// shrink and blow up off in a command's copy when it gives up on a drive error.
#ifndef COMMANDS_DISC_OPTIONS_H_
#define COMMANDS_DISC_OPTIONS_H_

#include <cstdint>

// What ADD does when an object of its own kind on the card holds the name
// (for FS and UE, the number) of the object it adds: refuse, or mark that
// object deleted in the run that writes the new one (DO REPLACE).
enum class Name_Taken { kRefuse, kReplace };

// How a double-sided disc lies in its host file: side after side, as the card
// holds it (lacing indicator N), or with the two sides' tracks interleaved,
// one of each in turn (I).
enum class Lacing { kSide_After_Side, kInterleaved };

struct Disc_Options {
  bool shrink = false;
  bool blow_up = false;
  bool compact = false;
  Lacing lacing = Lacing::kSide_After_Side;
  uint32_t target_size = 0;  // bytes; meaningful when blow_up is on
  // Set by DO REPLACE and DO NOREPLACE alone; DO NONE leaves it.
  Name_Taken name_taken = Name_Taken::kRefuse;

  // Whether the options ask for the drives to be processed at all.
  bool Processes_Drives() const { return compact || shrink || blow_up; }
  // Switches processing off; the lacing and the target stay.
  void Give_Up_Processing() { compact = shrink = blow_up = false; }
};

#endif  // COMMANDS_DISC_OPTIONS_H_
