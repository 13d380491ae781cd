// marvolt: the tracker.
#include "platform/program.h"
#include "platform/program_guard.h"
#include "tracker/shell/tracker_main.h"

int main(int argc, char** argv) {
    return pc::runGuarded("marvolt", [&] {
        return pc::runProgram(argc, argv,
                              {.name = "marvolt", .usesScreen = true, .usesSound = true},
                              marvolt::trackerMain);
    });
}
