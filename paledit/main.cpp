// paledit: the editor of the tracker's screen palette.
#include "paledit/palette_editor.h"
#include "platform/program.h"
#include "platform/program_guard.h"

int main(int argc, char** argv) {
    return pc::runGuarded("paledit", [&] {
        return pc::runProgram(argc, argv, {.name = "paledit", .usesScreen = true},
                              marvolt::paledit::runPaletteEditor);
    });
}
