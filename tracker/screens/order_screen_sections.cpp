// The section table of the order list screen, walked by Tab and Shift+Tab in its order.
#include "tracker/screens/order_screen_sections.h"

#include <algorithm>
#include <span>

#include "common/textui/colour_roles.h"
#include "tracker/screens/line_editing.h"
#include "tracker/screens/settings_lines.h"
#include "tracker/screens/track_setup.h"

namespace marvolt {

namespace {
// The cursor cell: green under texts, the cursor colour on the settings lines.
constexpr uint8_t kCursorFg = colour::kWhite, kTextCursorBg = colour::kGreen,
                  kSettingsCursorBg = colour::kCursor;
constexpr int kNameLength = std::tuple_size_v<decltype(Song::name)>;

template <typename Char>
void editField(std::span<Char> field, int& cursor, TextEdit edit, uint8_t ch) {
    switch (edit) {
    case TextEdit::Type: typeInLine(field, cursor, ch); break;
    case TextEdit::Backspace: backspaceInLine(field, cursor); break;
    case TextEdit::Delete: deleteInLine(field, cursor); break;
    case TextEdit::Insert: insertInLine(field, cursor); break;
    }
}

std::array<std::string, 3> padded(const char* a, const char* b, const char* c) {
    auto pad = [](std::string s) {
        s.resize(kHelpLineWidth, ' ');
        return s;
    };
    return {pad(a), pad(b), pad(c)};
}

struct SectionSpec {
    OrderSection section;
    std::array<std::string, 3> help;
    uint8_t cursorFg, cursorBg;
    int lastColumn;          // the column counter's range is 1..lastColumn
    int firstLine, lastLine; // the line counter's range
};

const std::array<SectionSpec, 8>& sections() {
    static const std::array<SectionSpec, 8> kSections = {{
        {OrderSection::OrderList,
         padded("Edit order list : Travel using cursors, edit with 0-9, ins/del and \"-\" to make",
                "\"end of song\"-mark, maximum value is 63.",
                "To jump instantly to the pattern you are on, press \"G\"."),
         14, 13, 2, 1, kOrderListLines},
        {OrderSection::Channels,
         padded("Edit channels : To change channel type (2op/4op), press \"T\".",
                "Pressing \"S\" will change the initial stereo positions", ""),
         kCursorFg, kTextCursorBg, 1, 1, kTracks},
        {OrderSection::Message, padded("Song message.", "", ""), kCursorFg, kTextCursorBg,
         kMessageWidth, 1, kMessageLines},
        {OrderSection::Settings,
         padded("Edit global variables : Here you can change the initial speed, OPL-mode,",
                "flip stereo and force to mono.", "Use arrows left/right to change."),
         kCursorFg, kSettingsCursorBg, 1, kFirstSettingsLine, kLastSettingsLine},
        {OrderSection::SongName, padded("Song name.", "", ""), kCursorFg, kTextCursorBg,
         kNameLength, 1, 1},
        {OrderSection::Composer, padded("Composer name.", "", ""), kCursorFg, kTextCursorBg,
         kNameLength, 1, 1},
        {OrderSection::SongDirectory,
         padded("Song directory, write here where your .mvt-files are, remember the '\\'",
                "to the end.", ""),
         kCursorFg, kTextCursorBg, kDirectoryLength, 1, 1},
        {OrderSection::InstrumentDirectory,
         padded("Instrument directory, where your instruments are located.", "", ""), kCursorFg,
         kTextCursorBg, kDirectoryLength, 1, 1},
    }};
    return kSections;
}

size_t indexOf(OrderSection section) {
    for (size_t i = 0; i < sections().size(); ++i)
        if (sections()[i].section == section) return i;
    return 0;
}

const SectionSpec& specOf(OrderSection section) {
    return sections()[indexOf(section)];
}
} // namespace

OrderSection nextSection(OrderSection section) {
    return sections()[(indexOf(section) + 1) % sections().size()].section;
}

OrderSection previousSection(OrderSection section) {
    return sections()[(indexOf(section) + sections().size() - 1) % sections().size()].section;
}

const std::array<std::string, 3>& sectionHelpLines(OrderSection section) {
    return specOf(section).help;
}

OrderScreenVisit startOrderScreenVisit(const Configuration& config) {
    OrderScreenVisit visit;
    visit.songDirectory = DirectoryField(config.songDirectory);
    visit.instrumentDirectory = DirectoryField(config.instrumentDirectory);
    return visit;
}

void enterSection(OrderScreenVisit& visit, OrderSection section) {
    visit.section = section;
    visit.column = 1;
    visit.line = section == OrderSection::Settings ? kFirstSettingsLine : 1;
    if (section == OrderSection::SongDirectory) visit.songDirectory.showCursor(1);
    if (section == OrderSection::InstrumentDirectory) visit.instrumentDirectory.showCursor(1);
}

CursorCell sectionCursor(const OrderScreenVisit& visit, const OrderListPlace& orderPlace) {
    const SectionSpec& spec = specOf(visit.section);
    const auto at = [&](int col, int row) {
        return CursorCell{col, row, spec.cursorFg, spec.cursorBg};
    };
    switch (visit.section) {
    case OrderSection::OrderList:
        return at(5 + orderPlace.column, orderListRow(orderPlace.screenRow));
    case OrderSection::Channels: return at(17, 18 + visit.line);
    case OrderSection::Message: return at(44 + visit.column, 18 + visit.line);
    case OrderSection::Settings: return at(67, visit.line);
    case OrderSection::SongName: return at(14 + visit.column, 42);
    case OrderSection::Composer: return at(18 + visit.column, 45);
    case OrderSection::SongDirectory:
        return at(9 + visit.songDirectory.cursorCell(visit.column), 49);
    case OrderSection::InstrumentDirectory:
        return at(49 + visit.instrumentDirectory.cursorCell(visit.column), 49);
    }
    return at(1, 1);
}

DirectoryField* directoryOf(OrderScreenVisit& visit) {
    if (visit.section == OrderSection::SongDirectory) return &visit.songDirectory;
    if (visit.section == OrderSection::InstrumentDirectory) return &visit.instrumentDirectory;
    return nullptr;
}

void moveSectionCursor(OrderScreenVisit& visit, int columnStep, int lineStep) {
    const SectionSpec& spec = specOf(visit.section);
    visit.column = std::clamp(visit.column + columnStep, 1, spec.lastColumn);
    visit.line = std::clamp(visit.line + lineStep, spec.firstLine, spec.lastLine);
    if (DirectoryField* field = directoryOf(visit)) field->showCursor(visit.column);
}

bool editSectionText(Song& song, OrderScreenVisit& visit, TextEdit edit, uint8_t ch) {
    if (edit == TextEdit::Type && !isLineCharacter(ch)) return false;
    switch (visit.section) {
    case OrderSection::Message: {
        auto& line = song.message[static_cast<size_t>(visit.line - 1)];
        editField(std::span<uint8_t>(line), visit.column, edit, ch);
        break;
    }
    case OrderSection::SongName:
        editField(std::span<char>(song.name), visit.column, edit, ch);
        break;
    case OrderSection::Composer:
        editField(std::span<char>(song.composer), visit.column, edit, ch);
        break;
    case OrderSection::SongDirectory:
    case OrderSection::InstrumentDirectory: {
        DirectoryField& field = *directoryOf(visit);
        editField(field.text(), visit.column, edit, ch);
        field.showCursor(visit.column);
        break;
    }
    default: return false;
    }
    // Every edit key marks the song changed, also one that changes nothing.
    song.modified = true;
    return true;
}

void leaveOrderScreen(Song& song, Configuration& config, const OrderScreenVisit& visit) {
    rebuildTrackSetup(song);
    config.songDirectory = visit.songDirectory.directory();
    config.instrumentDirectory = visit.instrumentDirectory.directory();
}

} // namespace marvolt
