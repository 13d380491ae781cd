// paledit: the editor of the tracker's screen palette.
#include "common/cli/standard_options.h"
#include "paledit/palette_editor.h"
#include "platform/program.h"
#include "platform/program_guard.h"

namespace {
marvolt::ProgramTexts programTexts() {
    // The string conversion in the middle makes the plus signs work: adjacent literals merge by
    // themselves, but two character pointers cannot be added.
    return {"paledit", "0.5",
            "Usage: paledit\n"
            "Edit the tracker's palette: the sixteen colour roles, each shown in its own\n"
            "colour, one red, green or blue value changed at a time and seen at once.\n"
            "\n"
            "  --help     show this help and exit\n"
            "  --version  show the version and exit\n"
            "\n"
            "Keys: the lines below the roles: the arrows up and down choose a role, Q/W,\n"
            "A/S and Z/X lower and raise its red, green and blue, T saves and ends, Esc ends\n"
            "without saving.\n"
            "\n"
            "Environment:\n" +
                std::string(marvolt::kDisplayVariableHelp) +
                "\n"
                "Files: MARVOL.PAL in the current directory, read at start and saved by T\n"
                "through a temporary file, so a failure leaves the old palette as it was.\n"};
}
} // namespace

int main(int argc, char** argv) {
    return pc::runGuarded("paledit", [&] {
        // Options are answered before runProgram is called with usesScreen set, so --help and
        // --version return their exit status without starting the editor. An empty answer lets the
        // editor run.
        if (const auto answered = marvolt::answerProgramOptions(argc, argv, programTexts()))
            return *answered;
        // Both returns of this lambda must have the same type, since its return type is deduced
        // from them.
        return pc::runProgram(argc, argv, {.name = "paledit", .usesScreen = true},
                              marvolt::paledit::runPaletteEditor);
    });
}
