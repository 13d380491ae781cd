// Where the instrument browser draws its slots.
#include "tracker/instruments/instrument_browser_view.h"

namespace marvolt {

InstrumentSlotPlace instrumentSlotPlace(int slot) {
    const int column = slot / kInstrumentColumnRows + 1; // 1 or 2
    return {41 * column - 40, kInstrumentFirstRow + slot % kInstrumentColumnRows};
}

} // namespace marvolt
