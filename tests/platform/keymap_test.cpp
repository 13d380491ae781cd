// Host keys to BIOS codes of a US keyboard.
#include "platform/keymap.h"

#include <gtest/gtest.h>

namespace pc {
namespace {

TEST(KeyMap, BiosCodesOfAUsKeyboard) {
    struct Case {
        HostKeyEvent event;
        std::optional<BiosKey> expected;
    };
    const KeyMods none{}, shift{true, false, false}, ctrl{false, true, false},
        alt{false, false, true};
    const Case cases[] = {
        {{HostKey::F1, 0, none}, BiosKey{0, 0x3B}},
        {{HostKey::F10, 0, none}, BiosKey{0, 0x44}},
        {{HostKey::F1, 0, shift}, BiosKey{0, 0x54}},
        {{HostKey::F5, 0, shift}, BiosKey{0, 0x58}},
        {{HostKey::F6, 0, shift}, BiosKey{0, 0x59}},
        {{HostKey::F10, 0, shift}, BiosKey{0, 0x5D}},
        {{HostKey::Letter, 'b', alt}, BiosKey{0, 0x30}},
        {{HostKey::Letter, 'e', alt}, BiosKey{0, 0x12}},
        {{HostKey::Letter, 'q', alt}, BiosKey{0, 0x10}},
        {{HostKey::Letter, 'm', alt}, BiosKey{0, 0x32}},
        {{HostKey::Digit, '1', alt}, BiosKey{0, 0x78}},
        {{HostKey::Digit, '9', alt}, BiosKey{0, 0x80}},
        {{HostKey::Digit, '0', alt}, BiosKey{0, 0x81}},
        {{HostKey::Tab, 0, shift}, BiosKey{0, 0x0F}},
        {{HostKey::Tab, 0, none}, BiosKey{0x09, 0x0F}},
        {{HostKey::Up, 0, none}, BiosKey{0, 0x48}},
        {{HostKey::Down, 0, none}, BiosKey{0, 0x50}},
        {{HostKey::Left, 0, none}, BiosKey{0, 0x4B}},
        {{HostKey::Right, 0, none}, BiosKey{0, 0x4D}},
        {{HostKey::PageUp, 0, none}, BiosKey{0, 0x49}},
        {{HostKey::PageDown, 0, none}, BiosKey{0, 0x51}},
        {{HostKey::Home, 0, none}, BiosKey{0, 0x47}},
        {{HostKey::End, 0, none}, BiosKey{0, 0x4F}},
        {{HostKey::Insert, 0, none}, BiosKey{0, 0x52}},
        {{HostKey::Delete, 0, none}, BiosKey{0, 0x53}},
        {{HostKey::Letter, 'a', ctrl}, BiosKey{0x01, 0x1E}},
        {{HostKey::Letter, 'w', ctrl}, BiosKey{0x17, 0x11}},
        {{HostKey::Letter, 'z', ctrl}, BiosKey{0x1A, 0x2C}},
        {{HostKey::Enter, 0, none}, BiosKey{0x0D, 0x1C}},
        {{HostKey::Backspace, 0, none}, BiosKey{0x08, 0x0E}},
        {{HostKey::Escape, 0, none}, BiosKey{0x1B, 0x01}},
        {{HostKey::Letter, 'a', none}, std::nullopt}, // plain letters come from text input
        {{HostKey::Digit, '5', none}, std::nullopt},
        {{HostKey::Letter, '!', alt}, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(biosKeyFor(c.event), c.expected)
            << static_cast<int>(c.event.key) << " '" << c.event.letter << "'";
    }
}

// The names programs and tests use must be what the keyboard really gives, or a test pressing
// a wrong name would pass against code comparing the same wrong name.
TEST(KeyMap, EveryNamedKeyIsWhatItsHostKeyGives) {
    struct Case {
        HostKeyEvent event;
        BiosKey named;
    };
    const KeyMods none{}, shift{true, false, false}, ctrl{false, true, false},
        alt{false, false, true};
    using namespace keys;
    const Case cases[] = {
        {{HostKey::Escape, 0, none}, kEsc},
        {{HostKey::Enter, 0, none}, kEnter},
        {{HostKey::Backspace, 0, none}, kBackspace},
        {{HostKey::Tab, 0, none}, kTab},
        {{HostKey::Tab, 0, shift}, kShiftTab},
        {{HostKey::Up, 0, none}, kUp},
        {{HostKey::Down, 0, none}, kDown},
        {{HostKey::Left, 0, none}, kLeft},
        {{HostKey::Right, 0, none}, kRight},
        {{HostKey::PageUp, 0, none}, kPgUp},
        {{HostKey::PageDown, 0, none}, kPgDn},
        {{HostKey::Home, 0, none}, kHome},
        {{HostKey::End, 0, none}, kEnd},
        {{HostKey::Insert, 0, none}, kIns},
        {{HostKey::Delete, 0, none}, kDel},
        {{HostKey::F1, 0, none}, kF1},
        {{HostKey::F2, 0, none}, kF2},
        {{HostKey::F3, 0, none}, kF3},
        {{HostKey::F4, 0, none}, kF4},
        {{HostKey::F5, 0, none}, kF5},
        {{HostKey::F6, 0, none}, kF6},
        {{HostKey::F7, 0, none}, kF7},
        {{HostKey::F8, 0, none}, kF8},
        {{HostKey::F9, 0, none}, kF9},
        {{HostKey::F10, 0, none}, kF10},
        {{HostKey::F1, 0, shift}, kShiftF1},
        {{HostKey::F5, 0, shift}, kShiftF5},
        {{HostKey::F6, 0, shift}, kShiftF6},
        {{HostKey::F9, 0, shift}, kShiftF9},
        {{HostKey::F10, 0, shift}, kShiftF10},
        {{HostKey::F9, 0, ctrl}, kCtrlF9},
        {{HostKey::F10, 0, ctrl}, kCtrlF10},
        {{HostKey::Letter, 'a', alt}, kAltA},
        {{HostKey::Letter, 'b', alt}, kAltB},
        {{HostKey::Letter, 'c', alt}, kAltC},
        {{HostKey::Letter, 'd', alt}, kAltD},
        {{HostKey::Letter, 'e', alt}, kAltE},
        {{HostKey::Letter, 'i', alt}, kAltI},
        {{HostKey::Letter, 'j', alt}, kAltJ},
        {{HostKey::Letter, 'l', alt}, kAltL},
        {{HostKey::Letter, 'p', alt}, kAltP},
        {{HostKey::Letter, 'q', alt}, kAltQ},
        {{HostKey::Letter, 'r', alt}, kAltR},
        {{HostKey::Letter, 'u', alt}, kAltU},
        {{HostKey::Letter, 'n', ctrl}, kCtrlN},
        {{HostKey::Letter, 'o', ctrl}, kCtrlO},
        {{HostKey::Letter, 'r', ctrl}, kCtrlR},
        {{HostKey::Letter, 'w', ctrl}, kCtrlW},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(biosKeyFor(c.event), c.named)
            << static_cast<int>(c.event.key) << " '" << c.event.letter << "'";
    }
}

TEST(KeyBuffer, ExtendedKeysReadAsZeroThenScanCode) {
    KeyBuffer keys;
    keys.push({0, 0x3B});
    keys.push({'a', 0x1E});
    EXPECT_TRUE(keys.waiting());
    EXPECT_EQ(keys.readChar(), 0);
    EXPECT_TRUE(keys.waiting());
    EXPECT_EQ(keys.readChar(), 0x3B);
    EXPECT_EQ(keys.readChar(), 'a');
    EXPECT_FALSE(keys.waiting());
    for (int i = 0; i < 20; ++i) keys.push({'x', 0});
    int held = 0;
    while (keys.waiting()) held += keys.readChar() == 'x';
    EXPECT_EQ(held, static_cast<int>(KeyBuffer::kCapacity));
}

} // namespace
} // namespace pc
