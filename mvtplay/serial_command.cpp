// Playing one song on a serial OPL board: the rig's card takes every write as ever and the link
// copies them to the board; no audio device is opened, so the host clock paces the replay.
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "mvtplay/commands.h"
#include "mvtplay/live_terminal.h"
#include "platform/serial/board_link.h"
#include "platform/serial/board_reporter.h"

namespace marvolt::mvtplay {

namespace {
constexpr auto kReleaseTime = std::chrono::milliseconds(150); // the last notes fade on the chip

// What the reporter found, for the live line and the end of play.
class BoardState {
  public:
    pc::BoardWatch watch() {
        pc::BoardWatch w;
        w.behind = [this](const pc::BoardBacklog& backlog) {
            std::lock_guard lock(mutex_);
            lateMs_ = pc::lateMilliseconds(backlog);
            reportedAt_ = Clock::now();
        };
        w.lost = [this](const std::string& reason) {
            std::lock_guard lock(mutex_);
            reason_ = reason;
            lost_ = true;
        };
        return w;
    }
    bool lost() const { return lost_; }
    std::string reason() const {
        std::lock_guard lock(mutex_);
        return reason_;
    }
    // "board 45 ms late" for a while after each report of the reporter's.
    std::string status() const {
        std::lock_guard lock(mutex_);
        if (lateMs_ < 0 || Clock::now() - reportedAt_ > kShownFor) return {};
        return "board " + std::to_string(lateMs_) + " ms late";
    }

  private:
    using Clock = std::chrono::steady_clock;
    static constexpr auto kShownFor = std::chrono::milliseconds(1500); // past the next report
    mutable std::mutex mutex_;
    long lateMs_ = -1;
    Clock::time_point reportedAt_;
    std::string reason_;
    std::atomic<bool> lost_{false};
};

std::unique_ptr<pc::BoardLink> openBoard(const Options& options, pc::OplChipType chip,
                                         const ProgramIo& io) {
    const pc::BoardLinkSettings settings{.port = options.serial,
                                         .baud = options.baud.value_or(pc::BoardLink::kDefaultBaud),
                                         .chip = chip};
    std::string error;
    std::unique_ptr<pc::BoardLink> link = pc::BoardLink::open(settings, error);
    if (!link) complain(io, forErr(io, error));
    return link;
}

void sayLost(const ProgramIo& io, const std::string& reason) {
    complain(io, forErr(io, "serial board lost: " + reason));
}
} // namespace

LiveResult serialCommand(const SongInput& song, const Options& options, const ProgramIo& io,
                         pc::TerminalSession& terminal) {
    const RigSettings settings = rigSettingsWithMutes(song, options, io, false);
    PlaybackRig rig(song.bytes, settings);
    std::unique_ptr<pc::BoardLink> link = openBoard(options, rig.card()->type(), io);
    if (!link) return LiveResult::Failed;
    // Attached before the song starts, the board's set-up is the chip's: reset, then every
    // register as the chip set-up left it; the song's own settings follow as writes.
    link->attach(*rig.card());
    rig.start();
    link->setTickSeconds(1 / rig.ticksPerSecond());
    if (!link->waitUntilSent()) {
        sayLost(io, link->lossReason());
        return LiveResult::Failed;
    }
    const LiveHeader header = liveHeader(song, settings, rig.song());

    BoardState board;
    const pc::BoardReporter reporter(*link, board.watch());
    LiveTerminal live(io, terminal);
    LiveControls& controls = live.controls();
    controls.pauseSound = [&rig](bool paused) { pauseHostClock(rig.machine(), paused); };
    controls.quitRequested = [&board, quit = controls.quitRequested] {
        return board.lost() || quit();
    };
    controls.extraStatus = [&board] { return board.status(); };
    rig.machine().setClockSource(pc::ClockSource::Host);

    const LiveOutcome outcome = playLive(rig, header, controls);
    rig.machine().setClockSource(pc::ClockSource::Virtual); // no more ticks
    rig.stopPlay(); // every key off, on the board too (a lost board takes nothing more)
    live.endLine();
    if (board.lost() || !link->waitUntilSent()) {
        sayLost(io, link->lossReason());
        return LiveResult::Failed;
    }
    // The link's end resets the chip: the last notes fade first.
    if (outcome == LiveOutcome::SongOver) std::this_thread::sleep_for(kReleaseTime);
    return liveResultOf(outcome);
}

} // namespace marvolt::mvtplay
