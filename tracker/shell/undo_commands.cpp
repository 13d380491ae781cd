// The undo history on the tracker's keys and screens. The Song changes under the interrupt
// lock, as the tick reads it; the chip writes follow as a load or the editing screens do them.
#include "tracker/shell/undo_commands.h"

#include <algorithm>
#include <set>
#include <string>

#include "common/textui/colour_roles.h"
#include "platform/bios_key.h"
#include "platform/machine.h"
#include "platform/opl/opl_registers.h"
#include "tracker/instruments/instrument_upload.h"
#include "tracker/shell/tracker_app.h"
#include "tracker/shell/undo_labels.h"
#include "tracker/sound/replay_math.h"

namespace marvolt {

namespace {
constexpr uint8_t kCtrlZ = pc::ctrlLetter('z').ch;
constexpr uint8_t kCtrlY = pc::ctrlLetter('y').ch;
constexpr uint8_t kMessageFg = colour::kWhite, kMessageBg = colour::kBackgroundLight;

// A step made on a screen without undo is undone on the pattern editor.
ScreenId screenOfStep(ScreenId made) {
    return screenTakesUndo(made) ? made : kScreenPatternEditor;
}

bool touches(const std::vector<ImageRange>& ranges, SongPart part) {
    const ImageRange p = partRange(part);
    return std::ranges::any_of(ranges, [p](const ImageRange& r) {
        return r.offset < p.offset + p.size && p.offset < r.offset + r.size;
    });
}

bool touchesByte(const std::vector<ImageRange>& ranges, size_t offset) {
    return std::ranges::any_of(ranges, [offset](const ImageRange& r) {
        return offset >= r.offset && offset < size_t{r.offset} + r.size;
    });
}

std::set<int> instrumentSlots(const std::vector<ImageRange>& ranges) {
    const ImageRange part = partRange(SongPart::Instruments);
    const size_t partEnd = size_t{part.offset} + part.size;
    std::set<int> slots;
    for (const ImageRange& r : ranges) {
        const size_t from = std::max<size_t>(r.offset, part.offset);
        const size_t to = std::min(size_t{r.offset} + r.size, partEnd);
        if (from >= to) continue;
        for (int slot = instrumentSlotAt(from); slot <= instrumentSlotAt(to - 1); ++slot)
            slots.insert(slot);
    }
    slots.erase(0);
    return slots;
}

// The register writes the settings, joins and stereo positions stand for; the instruments
// changed sent again to the Tracks playing them.
void bringChipInLine(TrackerApp& app, const std::vector<ImageRange>& changed) {
    {
        pc::InterruptsOff lock(app.machine);
        const SongSettings& s = app.song.settings;
        if (touches(changed, SongPart::Settings)) {
            app.replay.writeBank1(opl::kOpl3Mode, opl::kOpl3Enable.set(0, s.opl3));
            app.replay.writeBank0(opl::kRhythm, s.depthRegister);
            app.replay.writeBank1(opl::kFourOperatorEnable, s.fourOpMask);
        }
        for (int t = 1; t <= kTracks; ++t)
            if (touchesByte(changed, stereoPosOffset(t)))
                app.replay.state.tracks[static_cast<size_t>(t)].outputBits =
                    positionBitsOf(app.song, t);
    }
    for (const int slot : instrumentSlots(changed)) uploadToTracksPlaying(app.replay, slot);
}

std::string messageFor(UndoDirection direction, const char* label, size_t more) {
    std::string text = direction == UndoDirection::Undo ? "Undo: " : "Redo: ";
    text += label ? label : "edit";
    if (more > 0) text += " (" + std::to_string(more) + " more)";
    return text;
}

void startIfNeeded(TrackerApp& app) {
    UndoHistory& h = app.undo.history;
    if (!h.started()) h.start(app.song, !app.song.modified);
}
} // namespace

std::optional<UndoDirection> undoKeyOf(Key key) {
    if (key.isExtended()) return std::nullopt;
    if (key.ch() == kCtrlZ) return UndoDirection::Undo;
    if (key.ch() == kCtrlY) return UndoDirection::Redo;
    return std::nullopt;
}

bool screenTakesUndo(ScreenId screen) {
    return screen == kScreenPatternEditor || screen == kScreenOrderList ||
           screen == kScreenInstrumentEditor;
}

SongChangeWatch::SongChangeWatch(TrackerApp& app, ScreenId screen)
    : app_(app), screen_(screen), cursor_(captureCursor(app)), wasModified_(app.song.modified) {
    startIfNeeded(app);
    app.undo.keyCursor = cursor_;
}

void SongChangeWatch::afterKey(Key key) {
    UndoHistory& h = app_.undo.history;
    if (!h.takeRestart()) {
        pc::InterruptsOff lock(app_.machine); // the Song is read whole
        if (UndoStep* step = h.record(app_.song, screen_, cursor_))
            step->label = stepLabel(screen_, key, cursor_, step->ranges());
    } else {
        h.start(app_.song, !app_.song.modified);
    }
    finish();
}

void SongChangeWatch::afterLeave() {
    UndoHistory& h = app_.undo.history;
    if (!h.takeRestart()) {
        pc::InterruptsOff lock(app_.machine);
        if (UndoStep* step = h.amend(app_.song, screen_, cursor_); step && step->label == nullptr)
            step->label = stepLabel(screen_, Key::character(0), cursor_, step->ranges());
    } else {
        h.start(app_.song, !app_.song.modified);
    }
    finish();
}

// A key that cleared `modified` without a load saved the Song as the history now sees it.
void SongChangeWatch::finish() {
    if (wasModified_ && !app_.song.modified) app_.undo.history.markSaved();
}

void closeUndoStep(TrackerApp& app, const char* label) {
    startIfNeeded(app);
    pc::InterruptsOff lock(app.machine);
    if (UndoStep* step = app.undo.history.record(app.song, app.screenId, app.undo.keyCursor))
        step->label = label;
}

uint64_t recordChangeBetweenKeys(TrackerApp& app, ScreenId screen, const UndoCursor& cursor,
                                 const char* label, uint64_t join) {
    startIfNeeded(app);
    UndoHistory& h = app.undo.history;
    pc::InterruptsOff lock(app.machine);
    const UndoStep* newest = h.nextUndo();
    const bool joins = join != 0 && newest && newest->serial == join && !h.nextRedo();
    UndoStep* step = joins ? h.amend(app.song, screen, cursor) : h.record(app.song, screen, cursor);
    if (!step) return joins ? join : 0;
    step->label = label;
    return step->serial;
}

Next requestUndo(TrackerApp& app, UndoDirection direction) {
    startIfNeeded(app);
    const UndoHistory& h = app.undo.history;
    const UndoStep* step = direction == UndoDirection::Undo ? h.nextUndo() : h.nextRedo();
    if (!step) {
        app.status.show(direction == UndoDirection::Undo ? "Nothing to undo" : "Nothing to redo",
                        kMessageFg, kMessageBg);
        return Next::Stay;
    }
    app.undo.pending = direction;
    app.screenId = screenOfStep(step->screen);
    return Next::Leave;
}

void applyPendingUndo(TrackerApp& app) {
    if (!app.undo.pending) return;
    const UndoDirection direction = *app.undo.pending;
    app.undo.pending.reset();
    UndoHistory& h = app.undo.history;
    if (!(direction == UndoDirection::Undo ? h.nextUndo() : h.nextRedo())) return;
    std::vector<ImageRange> changed;
    {
        pc::InterruptsOff lock(app.machine);
        const UndoStep& step =
            direction == UndoDirection::Undo ? h.undo(app.song) : h.redo(app.song);
        app.song.modified = !h.isSaved();
        restoreCursor(app, step.cursor);
        changed = step.ranges();
        app.undo.message =
            messageFor(direction, step.label,
                       direction == UndoDirection::Undo ? h.undoCount() : h.redoCount());
    }
    bringChipInLine(app, changed);
}

void showUndoMessage(TrackerApp& app) {
    if (app.undo.message.empty()) return;
    app.status.show(app.undo.message, kMessageFg, kMessageBg);
    app.undo.message.clear();
}

} // namespace marvolt
