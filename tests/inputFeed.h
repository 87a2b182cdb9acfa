#ifndef TESTS_INPUTFEED_H
#define TESTS_INPUTFEED_H

#include "programSetup.h"

#include <cstddef>
#include <string>

// The bytes that a program's standard input is still to get, as the steps
// of a ProgramInput unfold against what the program has shown so far. Both
// forms of runProgram drive their pipes with it.
class InputFeed {
  public:
    explicit InputFeed(const ProgramInput& input) : input_(input), pending_(input.bytes) {}

    // What the steps just taken ask of the runner, besides their bytes.
    struct Taken {
        bool hangUp = false; // stop reading standard output
        bool end = false;    // end the program
    };

    // Takes every step whose text out now shows, in order.
    Taken advance(const std::string& out)
    {
        Taken taken;
        for (; step_ < input_.steps.size(); ++step_) {
            const Step& step = input_.steps[step_];
            const std::size_t at = out.find(step.after, shown_);
            if (at == std::string::npos) {
                break;
            }
            shown_ = at + step.after.size();
            taken.hangUp = taken.hangUp || step.hangUp;
            taken.end = taken.end || step.end;
            pending_ += step.bytes;
        }
        return taken;
    }

    const char* data() const { return pending_.data() + written_; }
    std::size_t left() const { return pending_.size() - written_; }
    void wrote(std::size_t n) { written_ += n; }
    void drop() { written_ = pending_.size(); } // the program reads no more

    // Standard input is to be closed: everything is written, no step is left
    // and the input is not to be kept open.
    bool done() const { return step_ == input_.steps.size() && left() == 0 && !input_.keepOpen; }

  private:
    const ProgramInput& input_;
    std::string pending_;
    std::size_t written_ = 0;
    std::size_t step_ = 0;
    std::size_t shown_ = 0; // where the next step's text is looked for
};

#endif
