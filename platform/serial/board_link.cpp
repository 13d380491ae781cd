// The board link: the card's writes, filtered as the board's chip needs them, queued, and sent
// by a writer thread at the pace of the line.
#include "platform/serial/board_link.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/opl/opl2_registers.h"
#include "platform/serial/board_encoder.h"
#include "platform/serial/board_set_up.h"
#include "platform/serial/board_write_queue.h"
#include "platform/serial/register_change_rule.h"
#include "platform/serial/serial_port.h"

namespace pc {

namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

constexpr double kBitsPerByte = 10; // start, 8 data, stop
// The writer takes this much line time at once: small, so that the backlog stays in the queue
// (where it can be merged and measured) rather than in the port's buffer.
constexpr double kBatchSeconds = 0.002;
constexpr double kDefaultTickSeconds = 1.0 / 50;

} // namespace

struct BoardLink::Impl {
    Impl(const BoardLinkSettings& s, std::unique_ptr<SerialPort> p)
        : settings(s), port(std::move(p)), queue(std::max<size_t>(1, s.queueCapacity)),
          writeTime(Seconds(encoder.bytesPerWrite() * kBitsPerByte / s.baud)) {}

    // ---- Called with `mutex` held --------------------------------------------------------

    // A write of the card (or of a set-up, which always goes) on its way to the queue.
    void enqueue(BoardWrite w, Clock::time_point taken, bool setUp) {
        if (chip == OplChipType::Opl2) {
            if (w.bank != 0) return;
            w.value = opl2.filter(w.reg, w.value);
        }
        const bool needed = changes.needed(w.bank, w.reg, w.value);
        if (!needed && !setUp) {
            ++counts.skipped;
            return;
        }
        if (queue.push({w, taken, setUp})) ++counts.replaced;
        wake.notify_one();
    }
    void enqueueSetUp(const std::vector<BoardWrite>& writes) {
        const Clock::time_point now = Clock::now();
        for (const BoardWrite& w : writes) enqueue(w, now, true);
    }
    bool idle() const { return lost || (queue.empty() && !writing); }

    void noteLateness(const std::vector<QueuedWrite>& batch, Clock::time_point start) {
        Clock::time_point finish = start;
        for (const QueuedWrite& q : batch) {
            finish += std::chrono::duration_cast<Clock::duration>(writeTime);
            const double late = Seconds(finish - q.taken).count();
            if (q.setUp || late <= tickSeconds) continue;
            behind = true;
            worstLate = std::max(worstLate, late);
        }
        lineFreeAt = finish;
    }

    // ---- Any thread -----------------------------------------------------------------------

    // The card's tap: under the card's lock, so it takes nothing but the link's own lock.
    void take(uint8_t bank, uint8_t reg, uint8_t value) {
        const Clock::time_point now = Clock::now();
        std::lock_guard lock(mutex);
        ++counts.taken;
        if (lost) return;
        if (awaitingImage) {
            early.push_back({bank, reg, value});
            return;
        }
        enqueue({bank, reg, value}, now, false);
    }

    void markLost(const std::string& why) {
        std::function<void(const std::string&)> hook;
        {
            std::lock_guard lock(mutex);
            lost = true;
            reason = why;
            if (!hookCalled && lostHook) {
                hookCalled = true;
                hook = lostHook;
            }
        }
        sent.notify_all();
        if (hook) hook(why);
    }

    // ---- The writer thread ----------------------------------------------------------------

    void writeLoop() {
        std::vector<QueuedWrite> batch;
        std::vector<uint8_t> bytes;
        const size_t batchWrites =
            std::max<size_t>(1, static_cast<size_t>(kBatchSeconds / writeTime.count()));
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [&] { return quit || lost || !queue.empty(); });
            if (lost || queue.empty()) return;
            // The line is still busy with the bytes sent before: wait for the moment it is not.
            while (!quit && !lost && Clock::now() < lineFreeAt) wake.wait_until(lock, lineFreeAt);
            if (lost) return;
            queue.takeFront(batchWrites, batch);
            writing = true;
            const Clock::time_point start = std::max(lineFreeAt, Clock::now());
            lock.unlock();
            encode(batch, bytes);
            std::string error;
            const bool ok = port->writeAll(bytes, error);
            if (!ok) {
                markLost(error);
                return;
            }
            lock.lock();
            writing = false;
            counts.sent += batch.size();
            noteLateness(batch, start);
            if (queue.empty()) sent.notify_all();
        }
    }

    void encode(const std::vector<QueuedWrite>& batch, std::vector<uint8_t>& bytes) const {
        bytes.clear();
        BoardEncoder::Bytes one{};
        for (const QueuedWrite& q : batch) {
            const size_t n = encoder.encode(q.write, one);
            bytes.insert(bytes.end(), one.begin(), one.begin() + static_cast<long>(n));
        }
    }

    const BoardLinkSettings settings;
    const std::unique_ptr<SerialPort> port;
    const ArduinoOplEncoder encoder;
    std::thread writer;

    mutable std::mutex mutex;     // guards everything below
    std::condition_variable wake; // the writer: writes queued, the end
    std::condition_variable sent; // waiters: the queue has gone out, or the board is lost
    BoardWriteQueue queue;
    const Seconds writeTime; // line time of one write
    OplChipType chip = OplChipType::Opl3;
    Opl2Registers opl2;
    RegisterChanges changes;
    OplCard* card = nullptr;
    bool awaitingImage = false;    // attach is between setting the tap and queueing the image
    std::vector<BoardWrite> early; // writes taken meanwhile, queued after the image
    bool writing = false;          // the writer holds a batch
    bool quit = false;
    bool lost = false;
    std::string reason;
    std::function<void(const std::string&)> lostHook;
    bool hookCalled = false;
    BoardCounts counts;
    double tickSeconds = kDefaultTickSeconds;
    bool behind = false;
    double worstLate = 0;
    Clock::time_point lineFreeAt{};
};

std::unique_ptr<BoardLink> BoardLink::open(const BoardLinkSettings& settings, std::string& error) {
    std::unique_ptr<SerialPort> port = SerialPort::open(settings.port, settings.baud, error);
    if (!port) return nullptr;
    auto impl = std::make_unique<Impl>(settings, std::move(port));
    impl->chip = settings.chip;
    Impl& i = *impl;
    i.writer = std::thread([&i] { i.writeLoop(); });
    return std::unique_ptr<BoardLink>(new BoardLink(std::move(impl)));
}

BoardLink::BoardLink(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

BoardLink::~BoardLink() {
    detach();
    if (waitUntilSent()) {
        {
            std::lock_guard lock(impl_->mutex);
            impl_->enqueueSetUp(resetWrites(impl_->chip));
        }
        waitUntilSent();
    }
    {
        std::lock_guard lock(impl_->mutex);
        impl_->quit = true;
    }
    impl_->wake.notify_all();
    impl_->writer.join();
}

void BoardLink::attach(OplCard& card) {
    detach();
    Impl& i = *impl_;
    {
        std::lock_guard lock(i.mutex);
        i.card = &card;
        i.awaitingImage = true;
        i.early.clear();
        const bool opl2 = i.settings.chip == OplChipType::Opl2 || card.type() == OplChipType::Opl2;
        i.chip = opl2 ? OplChipType::Opl2 : OplChipType::Opl3;
    }
    // The image comes from the same moment the tap starts: no write is missed or sent twice.
    const RegisterImage image =
        card.setTap([&i](uint8_t bank, uint8_t reg, uint8_t value) { i.take(bank, reg, value); });
    std::lock_guard lock(i.mutex);
    i.enqueueSetUp(resetWrites(i.chip));
    i.enqueueSetUp(imageWrites(image, i.chip));
    i.awaitingImage = false;
    const Clock::time_point now = Clock::now();
    for (const BoardWrite& w : i.early) i.enqueue(w, now, false);
    i.early.clear();
}

void BoardLink::detach() {
    OplCard* card = nullptr;
    {
        std::lock_guard lock(impl_->mutex);
        std::swap(card, impl_->card);
    }
    // Outside the link's lock: the tap runs under the card's lock and takes the link's.
    if (card != nullptr) card->setTap({});
}

bool BoardLink::waitUntilSent() {
    Impl& i = *impl_;
    std::unique_lock lock(i.mutex);
    i.sent.wait(lock, [&] { return i.idle(); });
    // The last bytes are in the port's buffer: wait for the line to have carried them.
    while (!i.lost && Clock::now() < i.lineFreeAt) i.sent.wait_until(lock, i.lineFreeAt);
    return !i.lost;
}

void BoardLink::setTickSeconds(double seconds) {
    std::lock_guard lock(impl_->mutex);
    impl_->tickSeconds = seconds;
}

BoardBacklog BoardLink::takeBacklog() {
    std::lock_guard lock(impl_->mutex);
    const BoardBacklog backlog{impl_->behind, impl_->worstLate};
    impl_->behind = false;
    impl_->worstLate = 0;
    return backlog;
}

BoardCounts BoardLink::counts() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->counts;
}

bool BoardLink::lost() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->lost;
}

std::string BoardLink::lossReason() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->reason;
}

void BoardLink::onLost(std::function<void(const std::string&)> hook) {
    std::string reason;
    {
        std::lock_guard lock(impl_->mutex);
        impl_->lostHook = hook;
        if (!impl_->lost || impl_->hookCalled || !hook) return;
        impl_->hookCalled = true;
        reason = impl_->reason;
    }
    hook(reason);
}

const std::string& BoardLink::port() const {
    return impl_->settings.port;
}

} // namespace pc
