// bankedit: the editor of FIB instrument banks.
#include "bankedit/bank_editor.h"
#include "common/cli/standard_options.h"
#include "platform/program.h"
#include "platform/program_guard.h"

namespace {
// Starts the bank editor. The command line first goes to the standard option handling together
// with the name, version and help texts built here, and the full-screen editor runs only if that
// leaves the call unanswered. Both steps run inside runGuarded, whose result becomes the exit code
// of the process.
marvolt::ProgramTexts programTexts() {
    return {"bankedit", "0.5",
            "Usage: bankedit\n"
            "Edit the FIB instrument banks of the current directory: create empty banks,\n"
            "insert single-instrument files into a bank, replace a bank's entries with them,\n"
            "and extract entries to instrument files. The rows of instruments that sound\n"
            "like the selected one are coloured, to spot duplicates.\n"
            "\n"
            "  --help     show this help and exit\n"
            "  --version  show the version and exit\n"
            "\n"
            "Keys: the two help lines at the foot of the screen give the keys of the active\n"
            "window; Tab goes to the next window, Esc ends.\n"
            "\n"
            "Environment:\n" +
                std::string(marvolt::kDisplayVariableHelp) +
                "\n"
                "Files: the FIB banks and the single-instrument files (50 bytes) of the current\n"
                "directory, known by their contents. Every change is written through a\n"
                "temporary file, so a failure leaves the old file as it was.\n"};
}
} // namespace

int main(int argc, char** argv) {
    return pc::runGuarded("bankedit", [&] {
        // A value here means that the options were dealt with, as for --help, and it is returned
        // as the exit code before the program is set up with a screen.
        if (const auto answered = marvolt::answerProgramOptions(argc, argv, programTexts()))
            return *answered;
        return pc::runProgram(argc, argv, {.name = "bankedit", .usesScreen = true},
                              marvolt::bankedit::runBankEditor);
    });
}
