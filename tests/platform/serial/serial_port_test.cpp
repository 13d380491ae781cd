// Opening a serial port for a board: the refusals, each a sentence naming the port, and the
// line mode a port is left in.
#include "platform/serial/serial_port.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/support/pty_board.h"
#include "tests/support/temp_dir.h"

namespace pc {
namespace {

using marvolt::testing::PtyBoard;
using marvolt::testing::TempDir;

struct Refusal {
    std::string what;
    std::string path;
    uint32_t baud;
    std::string says;
};

TEST(SerialPortTest, RefusesWhatIsNoFreeSerialPortAtARateItTakes) {
    TempDir dir;
    dir.write("plain.txt", "not a port");
    PtyBoard board;
    std::string error;
    const std::unique_ptr<SerialPort> first = SerialPort::open(board.port(), 115200, error);
    ASSERT_NE(first, nullptr) << error;
    const std::string pty = board.port();
    const Refusal refusals[] = {
        {"missing", dir.file("ttyUSB9"), 115200, dir.file("ttyUSB9") + ": no such port"},
        {"a regular file", dir.file("plain.txt"), 115200,
         dir.file("plain.txt") + ": not a serial port"},
        {"a device that is no terminal", "/dev/null", 115200, "/dev/null: not a serial port"},
        {"held by a first open", pty, 115200, pty + ": busy: another program has it open"},
    };
    for (const Refusal& r : refusals) {
        error.clear();
        EXPECT_EQ(SerialPort::open(r.path, r.baud, error), nullptr) << r.what;
        EXPECT_EQ(error, r.says) << r.what;
    }
}

TEST(SerialPortTest, RefusesARateTheLineCannotRunAt) {
    PtyBoard board;
    for (uint32_t baud : {12345u, 0u}) {
        std::string error;
        EXPECT_EQ(SerialPort::open(board.port(), baud, error), nullptr);
        EXPECT_EQ(error, board.port() + ": does not take " + std::to_string(baud) + " baud");
    }
    // A refused open leaves the port free.
    std::string error;
    EXPECT_NE(SerialPort::open(board.port(), 38400, error), nullptr) << error;
}

TEST(SerialPortTest, LeavesTheLineRawEightBitsAtTheRate) {
    PtyBoard board;
    std::string error;
    const std::unique_ptr<SerialPort> port = SerialPort::open(board.port(), 57600, error);
    ASSERT_NE(port, nullptr) << error;
    const int fd = ::open(board.port().c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    termios mode{};
    ASSERT_EQ(::tcgetattr(fd, &mode), 0);
    ::close(fd);
    EXPECT_EQ(::cfgetospeed(&mode), B57600);
    EXPECT_EQ(mode.c_cflag & (CSIZE | PARENB | CSTOPB | CRTSCTS), tcflag_t{CS8});
    EXPECT_EQ(mode.c_oflag & OPOST, 0u); // a 0Ah byte must not grow a 0Dh
    EXPECT_EQ(mode.c_lflag & (ICANON | ECHO | ISIG), 0u);
    EXPECT_EQ(mode.c_iflag & (IXON | IXOFF | ICRNL | ISTRIP), 0u);
}

TEST(SerialPortTest, AWriteToAPortThatWentAwaySaysSo) {
    PtyBoard board;
    std::string error;
    const std::unique_ptr<SerialPort> port = SerialPort::open(board.port(), 115200, error);
    ASSERT_NE(port, nullptr) << error;
    board.vanish();
    const uint8_t bytes[] = {0x80, 0x00, 0x00};
    EXPECT_FALSE(port->writeAll(bytes, error));
    EXPECT_EQ(error, board.port() + ": the port has gone (unplugged or closed)");
}

} // namespace
} // namespace pc
