// fontedit: the editor of the tracker's screen font.
#include "common/cli/standard_options.h"
#include "fontedit/font_editor.h"
#include "platform/program.h"
#include "platform/program_guard.h"

namespace {
marvolt::ProgramTexts programTexts() {
    return {"fontedit", "0.5",
            "Usage: fontedit [?]\n"
            "Edit the tracker's screen font glyph by glyph, pixel by pixel, with the edited\n"
            "font shown live; save and load GLY fonts, import ITF fonts, and type a test\n"
            "page with the font in any of the sixteen colours.\n"
            "\n"
            "  ?          (also /? or -?) print five lines about the program and exit\n"
            "  --help     show this help and exit\n"
            "  --version  show the version and exit\n"
            "\n"
            "Keys: the key lines in the middle of the screen: F1 save, F2 load, F3 import\n"
            "ITF, F5 test page, + and - the character, the arrows and space the pixels, Esc\n"
            "ends.\n"
            "\n"
            "Environment:\n" +
                std::string(marvolt::kDisplayVariableHelp) +
                "\n"
                "Files: marvol.gly in the current directory is the font loaded at start; F1\n"
                "writes NAME.gly, F2 loads NAME.gly, F3 reads an ITF font file. The tracker\n"
                "reads its font only as MARVOL.GLY: copy a font there to use it.\n"};
}
} // namespace

int main(int argc, char** argv) {
    return pc::runGuarded("fontedit", [&] {
        if (const auto answered = marvolt::answerProgramOptions(argc, argv, programTexts()))
            return *answered;
        return pc::runProgram(argc, argv, {.name = "fontedit", .usesScreen = true},
                              marvolt::fontedit::runFontEditor);
    });
}
