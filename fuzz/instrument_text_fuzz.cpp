// libFuzzer target for the instruments' text reader. The bytes are a text: it is either refused
// with the line that is wrong and no instruments, or every instrument it gives has a distinct
// DOS name, comes from a later line than the one before, and survives its stored form.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/instruments/instrument_text.h"
#include "fuzz/invariant.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace marvolt;
    using marvolt::fuzzing::require;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const InstrumentTextResult result = parseInstrumentText(text);
    if (!result.ok()) {
        require(result.instruments.empty(), "a refused text gives no instruments");
        require(result.error.rfind("line ", 0) == 0 || result.error.rfind("at the end: ", 0) == 0 ||
                    result.error == "no instruments",
                "a refusal says where the text is wrong");
        return 0;
    }
    require(!result.instruments.empty(), "an accepted text has instruments");
    int previousLine = 0;
    for (size_t i = 0; i < result.instruments.size(); ++i) {
        const TextInstrument& t = result.instruments[i];
        require(t.line > previousLine, "instruments come in the order of their lines");
        previousLine = t.line;
        for (size_t j = 0; j < i; ++j)
            require(result.instruments[j].instrument.dosName != t.instrument.dosName,
                    "no DOS name is used twice");
        require(toDisk(fromDisk(toDisk(t.instrument))) == toDisk(t.instrument),
                "an instrument's stored form reads back the same");
    }
    return 0;
}
