// mvtplay: plays Marvolt songs from the command line, or renders them to WAV, FLAC, DRO or VGM.
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "mvtplay/mvtplay_program.h"
#include "platform/program_guard.h"

int main(int argc, char** argv) {
    return pc::runGuarded("mvtplay", [&] {
        const std::vector<std::string> args(argv + 1, argv + argc);
        const marvolt::mvtplay::ProgramIo io{std::cout, std::cerr, isatty(STDOUT_FILENO) == 1,
                                             isatty(STDERR_FILENO) == 1,
                                             isatty(STDIN_FILENO) == 1 ? STDIN_FILENO : -1};
        return marvolt::mvtplay::runMvtplay(args, io);
    });
}
