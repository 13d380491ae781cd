// bankedit: the editor of FIB instrument banks.
#include "bankedit/bank_editor.h"
#include "platform/program.h"
#include "platform/program_guard.h"

int main(int argc, char** argv) {
    return pc::runGuarded("bankedit", [&] {
        return pc::runProgram(argc, argv, {.name = "bankedit", .usesScreen = true},
                              marvolt::bankedit::runBankEditor);
    });
}
