// gen_instruments: writes the instruments that ship in the work directory from their text form
// (common/instruments/instrument_text.h), with the same writers the tracker and bankedit use.
//
//   gen_instruments IN.txt DIR BANK.FIB   each instrument as DIR/<its DOS name>, and all of
//                                         them, in the text's order, as the bank DIR/BANK.FIB
//
// Exit code 0 on success, 1 with a message on stderr otherwise; a text with a fault writes
// nothing.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "common/files/safe_save.h"
#include "common/instruments/fib_layout.h"
#include "common/instruments/instrument_file.h"
#include "common/instruments/instrument_text.h"
#include "platform/dos/dos.h"
#include "platform/program_guard.h"

namespace {

int fail(const std::string& message) {
    std::cerr << "gen_instruments: " << message << "\n";
    return 1;
}

int generate(const std::string& in, std::string dir, const std::string& bankName) {
    std::ifstream file(in, std::ios::binary);
    if (!file) return fail("cannot read " + in);
    std::ostringstream text;
    text << file.rdbuf();
    const marvolt::InstrumentTextResult parsed = marvolt::parseInstrumentText(text.str());
    if (!parsed.ok()) return fail(in + ": " + parsed.error);

    if (!dir.ends_with('/')) dir += '/';
    pc::Dos dos;
    std::vector<marvolt::DiskInstrument> bank;
    for (const marvolt::TextInstrument& t : parsed.instruments) {
        const marvolt::FileResult saved = marvolt::saveInstrumentFile(dos, dir, t.instrument);
        if (!saved.ok()) {
            const std::string name(t.instrument.dosName.begin(), t.instrument.dosName.end());
            return fail("cannot write " + dir + name.substr(0, name.find(' ')) + " (DOS error " +
                        std::to_string(saved.code) + ")");
        }
        bank.push_back(marvolt::toDisk(t.instrument));
    }
    const std::vector<uint8_t> bytes = marvolt::encodeFib(bank);
    if (pc::DosError e = marvolt::replaceFileSafely(dos, dir + bankName, bytes); e != pc::Ok)
        return fail("cannot write " + dir + bankName + " (DOS error " +
                    std::to_string(static_cast<int>(e)) + ")");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    return pc::runGuarded("gen_instruments", [&] {
        if (argc != 4) {
            std::cerr << "usage: gen_instruments IN.txt DIR BANK.FIB\n";
            return 1;
        }
        return generate(argv[1], argv[2], argv[3]);
    });
}
