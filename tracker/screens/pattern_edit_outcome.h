// What a pattern editor operation asks of the screen: the song's modified flag, a redraw, a
// status message, and the sound of a typed note. The operations themselves touch no chip and
// no screen.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace marvolt {

// Sound a typed note: upload `instrument` into `channel` for `track` (loadInstrument), then,
// when `keyOn`, key `note` on with `cellVolume` from the Cell under the cursor (previewNote).
struct PreviewRequest {
    uint8_t note = 0;
    uint8_t channel = 0; // 1..18; 21 for a Track without channel (nothing sounds)
    uint8_t track = 0;
    uint8_t instrument = 1;
    uint8_t cellVolume = 0;
    bool keyOn = true;
    bool operator==(const PreviewRequest&) const = default;
};

struct StatusMessage {
    std::string text;
    uint8_t fg = 0;
    uint8_t bg = 0;
    bool operator==(const StatusMessage&) const = default;
};

struct EditOutcome {
    bool songModified = false; // the key set the Song's modified flag
    bool redraw = false;       // the pattern area is drawn again
    std::optional<PreviewRequest> preview;
    std::optional<StatusMessage> status;
};

} // namespace marvolt
