// A real OPL chip on a serial board, fed the same register writes as the emulated card.
//
// The card's tap hands every write to the link without waiting (it runs inside the tick, under
// the card's lock). The link applies what the card's own chip applies (an OPL2's waveform
// filter and its missing bank 1), skips a write that leaves a register unchanged (the key-on
// registers B0h-B8h of both banks, BDh, and the test and timer registers always go), and keeps
// the rest in order in a bounded queue that a writer thread drains at the line's pace. Should the
// queue fill, a pending write is replaced in place by a newer one to the same register when no
// key-on or key-off of its channel is queued after it; key writes are never dropped or moved.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/opl/opl_card.h"

namespace pc {

struct BoardLinkSettings {
    std::string port;       // e.g. /dev/ttyUSB0
    uint32_t baud = 115200; // 8N1
    // An OPL2 (here or on the card attached) gets no bank-1 writes and an OPL2's waveforms.
    OplChipType chip = OplChipType::Opl3;
    // Writes the queue holds before it starts merging: 8 s of a full 115200-baud line.
    size_t queueCapacity = 8 * 3840;
};

// Writes that fell behind since the last look: the worst lateness (from the moment the card
// took a write to the moment its last byte left), counted only past one tick, and not for the
// set-up burst.
struct BoardBacklog {
    bool behind = false;
    double worstLateSeconds = 0;
};

struct BoardCounts {
    uint64_t taken = 0;    // writes the card handed over
    uint64_t skipped = 0;  // left a register unchanged
    uint64_t replaced = 0; // overwritten in the queue while it was full
    uint64_t sent = 0;     // gone out on the line
};

class BoardLink {
  public:
    static constexpr uint32_t kDefaultBaud = 115200;

    // Opens the port (see SerialPort::open for the refusals, said in `error`).
    static std::unique_ptr<BoardLink> open(const BoardLinkSettings& settings, std::string& error);
    // Detaches from the card, lets the queue drain, resets the chip on the board, closes.
    ~BoardLink();
    BoardLink(const BoardLink&) = delete;
    BoardLink& operator=(const BoardLink&) = delete;

    // From now on the board follows `card`: it is reset, sent every register of the card's
    // image once (its state is unknown until then), and then every write the card takes. Detach
    // (or destroy the link) before the card goes.
    void attach(OplCard& card);
    void detach();

    // Blocks until every queued write has left (the set-up burst, before the first tick).
    // False once the board is lost.
    bool waitUntilSent();

    // The length of one tick, the lateness that counts as falling behind.
    void setTickSeconds(double seconds);
    BoardBacklog takeBacklog();
    BoardCounts counts() const;

    // Once lost (the port went away, a write failed), nothing more is sent; `reason` says why.
    bool lost() const;
    std::string lossReason() const;
    // Called once, on the writer thread, when the board is lost (at once, on the caller's
    // thread, if it was lost before the hook was set).
    void onLost(std::function<void(const std::string& reason)> hook);

    const std::string& port() const;

  private:
    struct Impl;
    explicit BoardLink(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace pc
