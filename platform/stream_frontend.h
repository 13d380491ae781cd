// A frontend without a screen: keys come from standard input as bytes (scripts and tests).
#pragma once
#include "platform/frontend.h"

namespace pc {

// Each input byte is one key with that character; the screen is not shown. At the end of
// the input the program keeps waiting, as a machine whose keyboard is left alone does.
class StreamFrontend : public Frontend {
  public:
    explicit StreamFrontend(int fd) : fd_(fd) {}
    void pump(Machine& machine, int waitMs) override;

  private:
    int fd_ = 0;
    bool ended_ = false;
};

} // namespace pc
