// The fixed parts of the order list screen as data: key line, frames, labels, the text fields,
// the message area, the base address and the channel table's lines.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tracker/screens/bevel_frame.h"
#include "tracker/screens/order_screen_sections.h"
#include "tracker/screens/text_span.h"
#include "tracker/song/song.h"
#include "tracker/sound/opl_port.h"

namespace marvolt {

// Row 9, in 12 on 1.
inline constexpr const char* kOrderKeyLine =
    "           [F2]-Pattern [F3]-Inst [F5]-Play [F8]-Stop [F10]-Help [ESC]-dos   ";

const std::vector<BevelFrame>& orderScreenFrames();

// Headings, the name and composer fields, the directory labels and fields.
TextSpans orderScreenLabels(const Song& song, const OrderScreenVisit& visit);
// The 30 cells of a directory field as shown (after an edit or a sideways scroll).
TextSpan directoryFieldSpan(const OrderScreenVisit& visit, OrderSection section);
// A text field's whole line: the song name or the composer.
TextSpan nameFieldSpan(const Song& song, OrderSection section);
// Message line l (1..24): its 20 characters at (45, 18 + l) in 15 on 2.
TextSpan messageLineSpan(const Song& song, int line);

// "None" without a chip, else the port's label, "h (", the index port in decimal and ")".
std::string baseAddressText(const SoundFlags& sound, const OplPort& port);
TextSpans baseAddressSpans(const SoundFlags& sound, const OplPort& port);

// The channel table line of track 1..18: number, type, stereo mark and usage label.
TextSpans channelTableLine(const Song& song, int track);
// The type column of all tracks ("T" redraws it) and the stereo marks ("S").
TextSpans channelTypeColumn(const Song& song);
TextSpans stereoMarkColumn(const Song& song);

} // namespace marvolt
