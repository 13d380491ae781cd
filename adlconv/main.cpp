// ADLCONV: the BNK to FIB bank converter, run on an emulated PC so that paths are looked up
// with the DOS layer's rules.
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "adlconv/bnk_converter.h"
#include "common/cli/terminal_stream.h"
#include "platform/machine.h"
#include "platform/program_guard.h"

int main(int argc, char** argv) {
    return pc::runGuarded("adlconv", [&] {
        pc::Machine machine(pc::ClockSource::Virtual);
        machine.dos().loadHostEnvironment();
        const std::vector<std::string> args(argv + 1, argv + argc);
        // Paths in its messages reach a terminal without their control bytes.
        marvolt::TerminalSafeStream out(std::cout, ::isatty(STDOUT_FILENO) == 1);
        const int code = marvolt::adlconv::runBnkConverter(args, machine.dos(), out);
        out.flush();
        return code;
    });
}
