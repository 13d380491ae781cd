// marvolt: the tracker.
#include "platform/program.h"
#include "tracker/shell/tracker_main.h"

int main(int argc, char** argv) {
    return pc::runProgram(argc, argv, {.name = "marvolt", .usesScreen = true, .usesSound = true},
                          marvolt::trackerMain);
}
