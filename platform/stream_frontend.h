// A frontend without a screen: keys come from standard input as bytes (scripts and tests).
#pragma once
#include "platform/frontend.h"
#include "platform/wake_event.h"

namespace pc {

// Each input byte is one key with that character; the screen is not shown. With nothing to
// show, a wait for keys blocks on the input (and on a quit signal) for as long as it takes, so
// an idle program takes no CPU; a wake ends the wait too. At the end of the input inputEnded()
// turns true.
class StreamFrontend : public Frontend {
  public:
    explicit StreamFrontend(int fd) : fd_(fd) {}
    void pump(Machine& machine, int waitMs) override;
    bool inputEnded() const override { return ended_; }
    void wake() override { wake_.signal(); }

  private:
    int fd_ = 0;
    bool ended_ = false;
    WakeEvent wake_;
};

} // namespace pc
