// The framing of a stage of work on standard output.
//
//   (empty line)
//   - <opening>
//   ... what the work prints ...
//   - <closing>
//
// A run shows its long steps this way (reading, updating and executing the
// commands; flushing the catalogue and the global header), so that the user
// can follow it and, after a failure, see where it stopped: a failure thrown
// by the work passes through, and the stage is left without its closing line.
// Each framing line is flushed as it is printed, so it is on the screen before
// the work begins and before anything after the stage.
#ifndef BASE_STAGE_H_
#define BASE_STAGE_H_

#include <functional>
#include <string>

void Show_Stage(const std::string& opening, const std::string& closing,
                const std::function<void()>& work);

// A framing handed to work below the driver that has stages of its own (the
// card's writes name theirs), so that it prints nothing itself: the driver
// hands in Show_Stage, and decides where the lines go.
using Stage_Frame = std::function<void(const std::string& opening, const std::string& closing,
                                       const std::function<void()>& work)>;

// The frame of work that is part of a stage framed already: it runs the work
// and prints nothing.
void No_Stage(const std::string& opening, const std::string& closing,
              const std::function<void()>& work);

#endif  // BASE_STAGE_H_
