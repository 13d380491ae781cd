// runMvtplay: the command line, then each song in turn; a bad song is reported and skipped.
#include "mvtplay/mvtplay_program.h"

#include <memory>

#include "common/cli/gnu_options.h"
#include "mvtplay/commands.h"
#include "platform/terminal/quit_signals.h"

namespace marvolt::mvtplay {

std::string forOut(const ProgramIo& io, const std::string& text) {
    return forStream(io.outIsTerminal, text);
}

std::string forErr(const ProgramIo& io, const std::string& text) {
    return forStream(io.errIsTerminal, text);
}

void complain(const ProgramIo& io, const std::string& text) {
    complainOn(io.err, io.errIsTerminal, kProgramName, text);
}

namespace {

class SongLoop {
  public:
    SongLoop(const Options& options, const ProgramIo& io) : options_(options), io_(io) {}

    int run() {
        int status = kExitOk;
        for (const std::string& path : options_.files) {
            const int result = runOne(path);
            // A later success does not clear a failure, and the last failure's code wins. This
            // comes before the stop test, so an interrupted song's code counts too.
            if (result != kExitOk) status = result;
            if (stop_) break;
        }
        return status;
    }

  private:
    int runOne(const std::string& path) {
        std::string error;
        const std::optional<SongInput> song = readSongInput(path, error);
        if (!song) {
            complain(io_, error);
            return kExitFailure;
        }
        // Reported before the playable test, so that they also show for a song that is then
        // skipped.
        for (const std::string& line : song->loaderMessages) complain(io_, line);
        if (!song->playable) {
            complain(io_, path + ": nothing to play");
            return kExitFailure;
        }
        if (options_.info) return infoCommand(*song, options_, io_);
        if (!options_.output.empty()) return renderCommand(*song, options_, io_);
        return live(*song);
    }

    int live(const SongInput& song) {
        if (!terminal_) openTerminal();
        const LiveResult result = options_.serial.empty()
                                      ? liveCommand(song, options_, io_, *terminal_)
                                      : serialCommand(song, options_, io_, *terminal_);
        switch (result) {
        case LiveResult::Played: return kExitOk;
        case LiveResult::Quit: stop_ = true; return kExitOk;
        case LiveResult::Interrupted:
            stop_ = true;
            return pc::QuitSignals::signalNumber() != 0
                       ? kExitSignalBase + pc::QuitSignals::signalNumber()
                       : kExitInterrupted;
        case LiveResult::Failed: stop_ = true; return kExitFailure;
        }
        return kExitFailure;
    }

    // Keys one by one for all the songs played live, then given back. Without a terminal of
    // ours (no key input, or a player in the background) the songs play without keys.
    void openTerminal() {
        terminal_ = std::make_unique<pc::TerminalSession>();
        std::string ignored;
        // A failure here is ignored; the session object exists either way, which live needs
        // because it dereferences it.
        if (io_.keyFd >= 0) terminal_->enterKeysOnly(io_.keyFd, ignored);
    }

    const Options& options_;
    const ProgramIo& io_;
    std::unique_ptr<pc::TerminalSession> terminal_;
    bool stop_ = false;
};
} // namespace

int runMvtplay(std::span<const std::string> args, const ProgramIo& io) {
    const ParseResult parsed = parseOptions(args);
    if (const auto answered =
            answerParsedCommandLine(parsed, {kProgramName, helpText, versionText}, io))
        return *answered;
    const Options& options = parsed.options;
    // A command line with warnings is one that was neither refused nor asked for help.
    for (const std::string& warning : parsed.warnings) complain(io, "warning: " + warning);
    // Only a live play on the audio device has a buffer to size.
    if (!options.info && options.output.empty() && options.serial.empty())
        if (const std::optional<std::string> refusal = liveAudioRefusal()) {
            complain(io, *refusal);
            return kExitUsage;
        }
    return SongLoop(options, io).run();
}

} // namespace marvolt::mvtplay
