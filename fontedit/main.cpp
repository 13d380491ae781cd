// fontedit: the editor of the tracker's screen font.
#include "fontedit/font_editor.h"
#include "platform/program.h"
#include "platform/program_guard.h"

int main(int argc, char** argv) {
    return pc::runGuarded("fontedit", [&] {
        return pc::runProgram(argc, argv, {.name = "fontedit", .usesScreen = true},
                              marvolt::fontedit::runFontEditor);
    });
}
