// A machine without a window for tests: the test types keys, advances ticks and reads cells.
#pragma once
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/frontend.h"
#include "platform/keyboard.h"

namespace pc {

class Machine;

// The program runs on its own thread; whenever it polls an empty keyboard it waits here,
// idle, until the test types, steps or ends the run. Tests only look while it is idle.
class HeadlessSession : public Frontend {
  public:
    explicit HeadlessSession(Machine& machine);
    ~HeadlessSession() override;

    // The program runs on the session's machine.
    void start(std::function<int(Machine&)> program);
    void start(std::function<int()> program); // for a program that holds its machine already
    // Blocks until the program waits for a key or has ended.
    void waitIdle();
    void press(BiosKey key);
    void type(std::initializer_list<BiosKey> keys);
    void typeText(const std::string& text);
    // Lets the program run one more turn of its polling loop without a key.
    void step();
    // Runs ticks on the test's thread while the program is idle.
    void advanceTicks(uint32_t count);
    bool finished();
    std::optional<int> exitCode();
    // Ends a program that is still running (it unwinds from its key poll).
    void stop();

    // Screen reading, 1-based like the screens' own coordinates.
    std::string rowText(int row) const;
    uint8_t charAt(int col, int row) const;
    uint8_t attrAt(int col, int row) const;

    void pump(Machine& machine, int waitMs) override;

  private:
    void release();

    Machine& machine_;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool idle_ = false;
    bool done_ = false;
    bool stopping_ = false;
    uint32_t grants_ = 0; // turns the program may take without a key
    std::optional<int> exitCode_;
};

} // namespace pc
