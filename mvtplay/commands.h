// What mvtplay does with one song: print its length, render it to a file, or play it live (on
// the audio device or a serial board).
#pragma once
#include <optional>
#include <string>

#include "mvtplay/mvtplay_program.h"
#include "mvtplay/options.h"
#include "mvtplay/playback_rig.h"
#include "mvtplay/song_input.h"
#include "platform/terminal/terminal_session.h"

namespace marvolt::mvtplay {

RigSettings rigSettingsFor(const Options& options);
// With the channels --mute and --solo silence in this song, each group named in part said once
// on `err`. A render with mutes runs its chip without rests, as a stem's does, so that the two
// agree sample for sample.
RigSettings rigSettingsWithMutes(const SongInput& song, const Options& options, const ProgramIo& io,
                                 bool render);

int infoCommand(const SongInput& song, const Options& options, const ProgramIo& io);
int renderCommand(const SongInput& song, const Options& options, const ProgramIo& io);
// --stems: the mix and one file per sounding group of Tracks, rendered in parallel.
int stemsCommand(const SongInput& song, const Options& options, const ProgramIo& io);

// Quit: the listener pressed q. Interrupted: Ctrl+C or a quit signal.
enum class LiveResult : uint8_t { Played, Quit, Interrupted, Failed };
LiveResult liveCommand(const SongInput& song, const Options& options, const ProgramIo& io,
                       pc::TerminalSession& terminal);
// Why MARVOLT_AUDIO_FRAMES cannot size the live play's audio device; nullopt when it can.
std::optional<std::string> liveAudioRefusal();
// Live play on the serial board at options.serial; Failed when the port cannot be had or the
// board is lost (said on `err`).
LiveResult serialCommand(const SongInput& song, const Options& options, const ProgramIo& io,
                         pc::TerminalSession& terminal);

} // namespace marvolt::mvtplay
