// SONGINFO: the song file inspector, run on an emulated PC so that the path is looked up with
// the DOS layer's rules.
#include <string>
#include <vector>

#include "platform/machine.h"
#include "platform/program_guard.h"
#include "songinfo/console_output.h"
#include "songinfo/song_inspector.h"

int main(int argc, char** argv) {
    return pc::runGuarded("songinfo", [&] {
        pc::Machine machine(pc::ClockSource::Virtual);
        machine.dos().loadHostEnvironment();
        const std::vector<std::string> args(argv + 1, argv + argc);
        marvolt::songinfo::StdoutOutput out;
        return marvolt::songinfo::runSongInspector(args, machine.dos(), out);
    });
}
