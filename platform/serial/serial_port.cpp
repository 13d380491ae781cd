// A serial port for a board: opened exclusively, raw 8N1 at a rate the port confirms.
#include "platform/serial/serial_port.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <utility>

namespace pc {

namespace {

struct BaudRate {
    uint32_t baud;
    speed_t speed;
};

// The rates termios can name.
constexpr BaudRate kBaudRates[] = {
    {50, B50},           {75, B75},           {110, B110},         {134, B134},
    {150, B150},         {200, B200},         {300, B300},         {600, B600},
    {1200, B1200},       {1800, B1800},       {2400, B2400},       {4800, B4800},
    {9600, B9600},       {19200, B19200},     {38400, B38400},     {57600, B57600},
    {115200, B115200},   {230400, B230400},   {460800, B460800},   {500000, B500000},
    {576000, B576000},   {921600, B921600},   {1000000, B1000000}, {1152000, B1152000},
    {1500000, B1500000}, {2000000, B2000000}, {2500000, B2500000}, {3000000, B3000000},
    {3500000, B3500000}, {4000000, B4000000},
};

bool speedOf(uint32_t baud, speed_t& speed) {
    for (const BaudRate& rate : kBaudRates)
        if (rate.baud == baud) {
            speed = rate.speed;
            return true;
        }
    return false;
}

// The system's text for `error`, as the rest of a sentence.
std::string errorText(int error) {
    std::string text = std::strerror(error);
    if (!text.empty())
        text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    return text;
}

std::string openFailure(const std::string& path, int error) {
    switch (error) {
    case ENOENT:
    case ENODEV:
    case ENXIO: return path + ": no such port";
    case EBUSY: return path + ": busy: another program has it open";
    default: return path + ": " + errorText(error);
    }
}

// Raw bytes, 8 data bits, no parity, one stop bit, no flow control, modem lines ignored.
bool setLine(int fd, speed_t speed) {
    termios mode{};
    if (::tcgetattr(fd, &mode) != 0) return false;
    ::cfmakeraw(&mode);
    mode.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS);
    mode.c_cflag |= CS8 | CLOCAL | CREAD;
    mode.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
    mode.c_cc[VMIN] = 1;
    mode.c_cc[VTIME] = 0;
    if (::cfsetspeed(&mode, speed) != 0 || ::tcsetattr(fd, TCSANOW, &mode) != 0) return false;
    termios taken{};
    return ::tcgetattr(fd, &taken) == 0 && ::cfgetospeed(&taken) == speed &&
           ::cfgetispeed(&taken) == speed;
}

} // namespace

std::unique_ptr<SerialPort> SerialPort::open(const std::string& path, uint32_t baud,
                                             std::string& error) {
    // Without O_NONBLOCK the open of a real port may wait for a carrier that never comes.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = openFailure(path, errno);
        return nullptr;
    }
    const auto refuse = [&](std::string why) {
        ::close(fd);
        error = path + ": " + std::move(why);
        return nullptr;
    };
    termios mode{};
    if (::tcgetattr(fd, &mode) != 0) return refuse("not a serial port");
    // TIOCEXCL keeps other opens out, but not root's; a lock keeps out any program that asks.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) return refuse("busy: another program has it open");
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        return refuse(errorText(errno));
    speed_t speed = 0;
    if (!speedOf(baud, speed) || !setLine(fd, speed))
        return refuse("does not take " + std::to_string(baud) + " baud");
    ::ioctl(fd, TIOCEXCL);
    ::tcflush(fd, TCIOFLUSH);
    return std::unique_ptr<SerialPort>(new SerialPort(fd, path, baud));
}

SerialPort::SerialPort(int fd, std::string path, uint32_t baud)
    : fd_(fd), path_(std::move(path)), baud_(baud) {}

SerialPort::~SerialPort() {
    if (fd_ >= 0) ::close(fd_);
}

bool SerialPort::writeAll(std::span<const uint8_t> bytes, std::string& error) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int why = n < 0 ? errno : EIO;
            error = why == EIO || why == ENXIO || why == ENODEV || why == EPIPE
                        ? path_ + ": the port has gone (unplugged or closed)"
                        : path_ + ": " + errorText(why);
            return false;
        }
        bytes = bytes.subspan(static_cast<size_t>(n));
    }
    return true;
}

} // namespace pc
