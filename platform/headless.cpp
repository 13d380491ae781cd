// The headless test machine.
#include "platform/headless.h"

#include "platform/machine.h"

namespace pc {

namespace {
// Runs a program on its own thread in lockstep with the test that drives it. When pump finds
// neither a key nor a grant it marks the session idle and blocks; press adds a key, step adds a
// grant, and both then wait until the program is idle again or done. The flags and the grant count
// are shared under mutex_, with changed_ signalling both ways. stop makes a blocked pump throw
// SessionStopped, which unwinds the program to the thread body.
struct SessionStopped {};
} // namespace

HeadlessSession::HeadlessSession(Machine& machine) : machine_(machine) {
    machine_.setFrontend(this);
}

HeadlessSession::~HeadlessSession() {
    // Joined first, so the program's thread is gone before the machine loses its frontend.
    stop();
    machine_.setFrontend(nullptr);
}

void HeadlessSession::start(std::function<int()> program) {
    start([program = std::move(program)](Machine&) { return program(); });
}

void HeadlessSession::start(std::function<int(Machine&)> program) {
    // One program at a time: assigning over a thread that is still joinable would terminate the
    // process.
    thread_ = std::thread([this, program = std::move(program)] {
        int code = -1;
        try {
            code = program(machine_);
        } catch (const ProgramExit& e) {
            code = e.code;
        } catch (const SessionStopped&) {
        }
        std::lock_guard lock(mutex_);
        exitCode_ = code;
        done_ = true;
        changed_.notify_all();
    });
    waitIdle();
}

void HeadlessSession::pump(Machine& machine, int) {
    std::unique_lock lock(mutex_);
    if (machine.keys().waiting()) return;
    if (grants_ > 0) {
        --grants_;
        return;
    }
    idle_ = true;
    changed_.notify_all();
    changed_.wait(lock, [&] { return stopping_ || grants_ > 0 || machine.keys().waiting(); });
    idle_ = false;
    if (stopping_) throw SessionStopped{};
    // A key takes precedence, and the grant then stays for a later pump.
    if (grants_ > 0 && !machine.keys().waiting()) --grants_;
}

void HeadlessSession::waitIdle() {
    std::unique_lock lock(mutex_);
    // A key or grant not yet picked up does not count as idle.
    changed_.wait(lock,
                  [&] { return done_ || (idle_ && grants_ == 0 && !machine_.keys().waiting()); });
}

void HeadlessSession::press(BiosKey key) {
    {
        std::lock_guard lock(mutex_);
        machine_.keys().push(key);
        idle_ = false;
        changed_.notify_all();
    }
    waitIdle();
}

void HeadlessSession::type(std::initializer_list<BiosKey> keys) {
    for (const BiosKey& k : keys) press(k);
}

void HeadlessSession::typeText(const std::string& text) {
    for (char c : text) press(BiosKey{static_cast<uint8_t>(c), 0});
}

void HeadlessSession::step() {
    {
        std::lock_guard lock(mutex_);
        ++grants_;
        idle_ = false;
        changed_.notify_all();
    }
    waitIdle();
}

void HeadlessSession::advanceTicks(uint32_t count) {
    // Ticks advance while the program is blocked in pump or has ended, not in the middle of its
    // work.
    waitIdle();
    machine_.advanceTicks(count);
}

bool HeadlessSession::finished() {
    std::lock_guard lock(mutex_);
    return done_;
}

std::optional<int> HeadlessSession::exitCode() {
    waitIdle();
    std::lock_guard lock(mutex_);
    return exitCode_;
}

void HeadlessSession::stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        changed_.notify_all();
    }
    // Joined without the lock, which the program's thread needs to leave pump and to record its
    // exit code.
    if (thread_.joinable()) thread_.join();
}

std::string HeadlessSession::rowText(int row) const {
    std::string s;
    for (int col = 1; col <= 80; ++col) s += static_cast<char>(charAt(col, row));
    return s;
}

// Columns and rows count from 1 here and from 0 in the text screen: (1, 1) reads cell (0, 0).
uint8_t HeadlessSession::charAt(int col, int row) const {
    return machine_.text().charAt(col - 1, row - 1);
}
uint8_t HeadlessSession::attrAt(int col, int row) const {
    return machine_.text().attrAt(col - 1, row - 1);
}

} // namespace pc
