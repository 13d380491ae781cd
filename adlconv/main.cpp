// ADLCONV: the BNK to FIB bank converter, run on an emulated PC so that paths are looked up
// with the DOS layer's rules.
#include <iostream>
#include <string>
#include <vector>

#include "adlconv/bnk_converter.h"
#include "platform/machine.h"

int main(int argc, char** argv) {
    pc::Machine machine(pc::ClockSource::Virtual);
    machine.dos().loadHostEnvironment();
    const std::vector<std::string> args(argv + 1, argv + argc);
    const int code = marvolt::adlconv::runBnkConverter(args, machine.dos(), std::cout);
    std::cout.flush();
    return code;
}
