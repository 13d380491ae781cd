// The common polling loop: draw, idle turns, shared keys before the screen's, redraw, leave, and
// the exit code the screen leaves with.
#include "common/textui/screen_loop.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/machine.h"

namespace marvolt {
namespace {

using namespace pc::keys;

// Writes down what the loop asked of it.
class Recorder : public Screen {
  public:
    void draw() override { log += "D"; }
    Next onKey(Key key) override {
        log += static_cast<char>(key.isExtended() ? '#' : key.ch());
        if (key == Key::character('r')) return Next::Redraw;
        if (key == Key::character('q')) return Next::Leave;
        return Next::Stay;
    }
    void onIdle() override { log += "."; }
    void onLeave() override { log += "L"; }
    std::string log;
};

TEST(ScreenLoop, DrawsIdlesAndGivesKeysUntilLeave) {
    pc::Machine machine;
    for (uint8_t c : {'a', 'r', 'q', 'z'}) machine.keys().push(pc::BiosKey{c, 0});
    Recorder screen;
    runScreen(machine, screen);
    EXPECT_EQ(screen.log, "D.a.rD.qL");
    EXPECT_EQ(readKey(machine), Key::character('z')); // nothing read past the leaving key
}

TEST(ScreenLoop, SharedKeysComeFirstAndMayLeave) {
    pc::Machine machine;
    machine.keys().push(pc::BiosKey{'s', 0});
    machine.keys().push(pc::BiosKey{'a', 0});
    machine.keys().push(kF1);
    Recorder screen;
    std::string shared;
    runScreen(machine, screen, [&](Key key) -> std::optional<Next> {
        if (key == Key::character('s')) return shared += "s", Next::Stay;
        if (key == kF1) return shared += "F1", Next::Leave;
        return std::nullopt;
    });
    EXPECT_EQ(shared, "sF1");
    EXPECT_EQ(screen.log, "D..a.L");
}

// Leaves on its first key with the digit as its code, which counts only once it has left.
class CodeChooser : public Screen {
  public:
    void draw() override {}
    Next onKey(Key key) override {
        chosen = key.ch() - '0';
        return Next::Leave;
    }
    void onLeave() override { left = true; }
    int exitCode() const override { return left ? chosen : -1; }
    int chosen = -1;
    bool left = false;
};

TEST(ScreenLoop, GivesBackTheExitCodeTheScreenLeftWith) {
    for (uint8_t digit : {'0', '3'}) {
        pc::Machine machine;
        machine.keys().push(pc::BiosKey{digit, 0});
        CodeChooser screen;
        EXPECT_EQ(runScreen(machine, screen), digit - '0');
    }
}

} // namespace
} // namespace marvolt
