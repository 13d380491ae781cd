// ScreenId: which screen the tracker's screen loop runs next.
#pragma once
#include <cstdint>

namespace marvolt {

enum ScreenId : uint8_t {
    kScreenNone = 0,
    kScreenOrderList = 1,
    kScreenPatternEditor = 2,
    kScreenInstrumentEditor = 3,
    kScreenPlayer = 4,
    kScreenHelp = 6,
    kScreenSongBrowser = 7,
    kScreenExit = 99,
};

} // namespace marvolt
