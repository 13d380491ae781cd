// Terminal input bytes, as tmux and xterm send them, to BIOS keys.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/terminal/input_parser.h"

namespace pc {
namespace {

constexpr BiosKey ext(uint8_t scan) {
    return BiosKey{0, scan};
}
constexpr BiosKey text(char ch) {
    return BiosKey{static_cast<uint8_t>(ch), 0};
}
using keys::kEsc;

std::vector<BiosKey> parseSettled(const std::string& bytes) {
    TerminalInputParser parser;
    parser.feed(bytes);
    parser.timePassed();
    return parser.takeKeys();
}

std::string describe(const std::string& bytes) {
    std::string out;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b == 0x1B)
            out += "ESC ";
        else if (b < 0x20 || b >= 0x7F)
            out += "\\x" + std::to_string(b) + " ";
        else
            out += std::string(1, c) + " ";
    }
    return out;
}

TEST(TerminalInput, SequencesBecomeBiosKeys) {
    struct Case {
        std::string bytes;
        std::vector<BiosKey> expected;
    };
    const Case cases[] = {
        {"\x1bOP", {ext(0x3B)}},     // F1 (tmux, xterm)
        {"\x1b[11~", {ext(0x3B)}},   // F1 (rxvt family)
        {"\x1b[[A", {ext(0x3B)}},    // F1 (Linux console)
        {"\x1bOS", {ext(0x3E)}},     // F4
        {"\x1b[15~", {ext(0x3F)}},   // F5
        {"\x1b[15;2~", {ext(0x58)}}, // Shift+F5
        {"\x1b[17;2~", {ext(0x59)}}, // Shift+F6
        {"\x1b[19~", {ext(0x42)}},   // F8
        {"\x1b[21~", {ext(0x44)}},   // F10
        {"\x1b[24~", {ext(0x86)}},   // F12
        {"\x1b[1;2P", {ext(0x54)}},  // Shift+F1
        {"\x1b[1;5R", {ext(0x60)}},  // Ctrl+F3
        {"\x1b"
         "b",
         {ext(0x30)}}, // Alt+B
        {"\x1b"
         "e",
         {ext(0x12)}}, // Alt+E
        {"\x1b"
         "E",
         {ext(0x12)}}, // Alt+Shift+E
        {"\x1b"
         "1",
         {ext(0x78)}}, // Alt+1
        {"\x1b"
         "0",
         {ext(0x81)}},           // Alt+0
        {"\x1b[Z", {ext(0x0F)}}, // Shift+Tab
        {"\x1b[A", {ext(0x48)}}, // cursor keys, normal mode
        {"\x1b[B", {ext(0x50)}},
        {"\x1b[C", {ext(0x4D)}},
        {"\x1b[D", {ext(0x4B)}},
        {"\x1bOA", {ext(0x48)}}, // cursor keys, application mode
        {"\x1bOD", {ext(0x4B)}},
        {"\x1b[1;5A", {ext(0x8D)}}, // Ctrl+Up
        {"\x1b[1;3D", {ext(0x9B)}}, // Alt+Left
        {"\x1b[5~", {ext(0x49)}},   // PgUp
        {"\x1b[6~", {ext(0x51)}},   // PgDn
        {"\x1b[2~", {ext(0x52)}},   // Insert
        {"\x1b[3~", {ext(0x53)}},   // Delete
        {"\x1b[H", {ext(0x47)}},    // Home, every form terminals use
        {"\x1b[1~", {ext(0x47)}},
        {"\x1b[7~", {ext(0x47)}},
        {"\x1bOH", {ext(0x47)}},
        {"\x1b[F", {ext(0x4F)}}, // End
        {"\x1b[4~", {ext(0x4F)}},
        {"\x1b[8~", {ext(0x4F)}},
        {"\x1bOF", {ext(0x4F)}},
        {"\x17", {BiosKey{0x17, 0x11}}}, // Ctrl+W
        {"\x03", {BiosKey{0x03, 0x2E}}}, // Ctrl+C is a key, not a signal
        {"\r", {BiosKey{0x0D, 0x1C}}},
        {"\n", {BiosKey{0x0D, 0x1C}}},
        {"\x7f", {BiosKey{0x08, 0x0E}}},
        {"\x08", {BiosKey{0x08, 0x0E}}},
        {"\t", {BiosKey{0x09, 0x0F}}},
        {"\x1b", {kEsc}},                  // lone Esc, once the timeout has passed
        {"\x1b\x1b[A", {kEsc, ext(0x48)}}, // Esc, then a sequence
        {"aZ~", {text('a'), text('Z'), text('~')}},
        {"\xc3\xa9", {BiosKey{0x82, 0}}}, // é is CP437 82h
        {"\xe2\x82\xac", {}},             // € has no CP437 code: dropped
        {"\x1b[1;5A\x1bOPq", {ext(0x8D), ext(0x3B), text('q')}},
    };
    for (const Case& c : cases) EXPECT_EQ(parseSettled(c.bytes), c.expected) << describe(c.bytes);
}

TEST(TerminalInput, UnfinishedSequencesWaitForMoreBytes) {
    TerminalInputParser parser;
    parser.feed("\x1b");
    EXPECT_TRUE(parser.waiting());
    parser.feed("[");
    parser.feed("15;2");
    EXPECT_TRUE(parser.takeKeys().empty());
    parser.feed("~");
    EXPECT_FALSE(parser.waiting());
    EXPECT_EQ(parser.takeKeys(), std::vector<BiosKey>{ext(0x58)});

    parser.feed("x\xc3"); // the first byte of é
    EXPECT_EQ(parser.takeKeys(), std::vector<BiosKey>{text('x')});
    parser.feed("\xa9");
    EXPECT_EQ(parser.takeKeys(), (std::vector<BiosKey>{BiosKey{0x82, 0}}));
}

TEST(TerminalInput, TimeoutSettlesWhatIsHeld) {
    TerminalInputParser parser;
    parser.feed("\x1b");
    EXPECT_TRUE(parser.takeKeys().empty()); // may still become Alt+key or a sequence
    parser.timePassed();
    EXPECT_EQ(parser.takeKeys(), std::vector<BiosKey>{kEsc});

    parser.feed("\x1b[");
    parser.timePassed(); // an unfinished sequence is no key
    EXPECT_FALSE(parser.waiting());
    EXPECT_TRUE(parser.takeKeys().empty());
    parser.feed("A"); // what comes later is read afresh
    EXPECT_EQ(parser.takeKeys(), std::vector<BiosKey>{text('A')});
}

TEST(TerminalInput, GarbageIsDroppedAndParsingGoesOn) {
    const std::string garbage[] = {
        "\x1b[99~",      // no such key
        "\x1b[?1;2c",    // a device report
        "\x1b[<0;10;5M", // a mouse report
        "\x1b[1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17;18;19;20X",
        "\x1b[999999999999999999~",
        "\x1bO\x7f",
        "\x80\xbf\xff\xfe", // stray UTF-8 bytes
        "\xc3(",            // a broken UTF-8 sequence
        "\x1b[" + std::string(200, '1'),
    };
    for (const std::string& bytes : garbage) {
        TerminalInputParser parser;
        parser.feed(bytes);
        parser.timePassed();
        parser.takeKeys();
        parser.feed("\x1b[Aq");
        EXPECT_EQ(parser.takeKeys(), (std::vector<BiosKey>{ext(0x48), text('q')}))
            << describe(bytes.substr(0, 40));
    }

    std::mt19937 random(12345);
    TerminalInputParser parser;
    for (int round = 0; round < 2000; ++round) {
        std::string bytes(random() % 12, '\0');
        for (char& c : bytes) c = static_cast<char>(random() % 4 == 0 ? 0x1B : random() & 0xFF);
        parser.feed(bytes);
        if (round % 3 == 0) parser.timePassed();
        for (const BiosKey& key : parser.takeKeys()) ASSERT_TRUE(key.ch != 0 || key.scan != 0);
    }
}

} // namespace
} // namespace pc
