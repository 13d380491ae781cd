// marvolt: the tracker.
#include "common/cli/standard_options.h"
#include "platform/program.h"
#include "platform/program_guard.h"
#include "tracker/shell/tracker_main.h"

namespace {
marvolt::ProgramTexts programTexts() {
    return {"marvolt", "1.06",
            "Usage: marvolt [OPL3]\n"
            "The Marvolt tracker: songs for the OPL2 and OPL3 FM chips, written in patterns\n"
            "on an 80 x 50 text screen, with an order list, an instrument editor and a\n"
            "player screen.\n"
            "\n"
            "  OPL3       treat the sound card as an OPL3, whatever the detection finds\n"
            "  --help     show this help and exit\n"
            "  --version  show the version and exit\n"
            "\n"
            "Keys: F10 (or Shift+F1) shows the help screen of the pattern editor, the order\n"
            "list, the instrument editor and the player screen. README.md names the keys a\n"
            "desktop or a terminal may take, and their other ways in.\n"
            "\n"
            "Environment:\n" +
                std::string(marvolt::kDisplayVariableHelp) +
                "  BLASTER          the sound card as on DOS: A220 its base port, T1 to T3 an\n"
                "                   OPL2-only card; unset: an OPL3 at 388h\n"
                "  MARVOLT_MIDI     NAME: also connect the MIDI input \"Marvolt\" to the first\n"
                "                   port whose name holds NAME; none: no MIDI\n"
                "  MARVOLT_MIDI_API alsa or jack; unset: ALSA\n"
                "  MARVOLT_AUDIO_FRAMES  the audio buffer, 64 to 4096 frames; unset: 512\n"
                "                   (smaller is quicker, too small crackles)\n"
                "  MARVOLT_SERIAL   a serial port with an OPL board (/dev/ttyUSB0): the board\n"
                "                   plays what the card plays, and only it is heard\n"
                "  MARVOLT_SERIAL_BAUD  the board's line rate; unset: 115200\n"
                "  SDL_AUDIODRIVER  SDL's audio driver; without an audio device the tracker\n"
                "                   runs silently\n"
                "\n"
                "Files, in the current directory: MARVOL.GLY (the screen font) and MARVOL.PAL\n"
                "(the palette) are read at start; MARVOL.INI (the song folder, the instrument\n"
                "folder, FLIPSTEREO or NOFLIPSTEREO) is created on the first start and written\n"
                "at the end. Songs (.MVT) are in the song folder, instrument files and FIB\n"
                "banks in the instrument folder. _RECOVER.MVT in the song folder keeps a copy\n"
                "of an unsaved song while the tracker runs, and takes it when a signal or the\n"
                "end of the input ends the tracker (backup.mvt in the current directory when\n"
                "the song folder cannot be written).\n"
                "\n"
                "Exit status: 0 ended, 1 a start-up failure (its message says which), 2 a bad\n"
                "option or MARVOLT_DISPLAY, 128+N ended by signal N.\n"};
}
} // namespace

int main(int argc, char** argv) {
    return pc::runGuarded("marvolt", [&] {
        if (const auto answered = marvolt::answerProgramOptions(argc, argv, programTexts()))
            return *answered;
        return pc::runProgram(
            argc, argv,
            {.name = "marvolt", .usesScreen = true, .usesSound = true, .usesMidi = true},
            marvolt::trackerMain);
    });
}
