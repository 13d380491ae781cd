// The Song's one history of changes: each step keeps only the image bytes it changed, before
// and after, with the screen and cursor it was made at. The history keeps the image of the Song
// as it last saw it, so that finding a step costs one flatten and one compare.
#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "tracker/shell/screen_id.h"
#include "tracker/shell/undo_cursor.h"
#include "tracker/song/song_image.h"

namespace marvolt {

inline constexpr size_t kUndoMemoryBudget = 16u << 20; // steps and kept images together

// One run of changes: the changed ranges with their old and new bytes laid end to end.
struct UndoPatch {
    std::vector<ImageRange> ranges;
    std::vector<uint8_t> before;
    std::vector<uint8_t> after;
};

struct UndoStep {
    ScreenId screen = kScreenPatternEditor;
    UndoCursor cursor{};
    const char* label = nullptr;    // set by whoever records the step
    uint64_t serial = 0;            // 1 for the first step recorded, counting on; never reused
    std::vector<UndoPatch> patches; // applied in order by redo, in reverse by undo

    size_t bytesUsed() const;
    // The image ranges of every patch, for what a step touched.
    std::vector<ImageRange> ranges() const;
};

class UndoHistory {
  public:
    explicit UndoHistory(size_t budget = kUndoMemoryBudget) : budget_(budget) {}

    bool started() const { return started_; }
    // A new history on the Song as it is; it is the saved state when `saved`.
    void start(const Song& song, bool saved);
    // Asks for a new history once the key that loaded a song is over.
    void restartAfterKey() { restartPending_ = true; }
    bool takeRestart();

    // The change from the kept image to `song` as a new step (dropping the steps undone), or
    // null when nothing changed.
    UndoStep* record(const Song& song, ScreenId screen, const UndoCursor& cursor);
    // The change joins the newest step when it was made on `screen` and is not undone; a step
    // of its own otherwise.
    UndoStep* amend(const Song& song, ScreenId screen, const UndoCursor& cursor);
    // The kept image is the state last saved.
    void markSaved();
    bool isSaved() const { return hasSaved_ && image_ == saved_; }

    const UndoStep* nextUndo() const;
    const UndoStep* nextRedo() const;
    // Writes the step's bytes into the Song (the caller holds the interrupt lock) and gives it.
    const UndoStep& undo(Song& song);
    const UndoStep& redo(Song& song);

    size_t undoCount() const { return position_; }
    size_t redoCount() const { return steps_.size() - position_; }
    size_t memoryUsed() const;

  private:
    UndoPatch patchTo(const Song& song);
    void dropOldest();

    size_t budget_;
    std::deque<UndoStep> steps_;
    size_t position_ = 0; // steps before it are done, from it on undone
    size_t stepBytes_ = 0;
    SongImage image_;   // the Song as the history last saw it
    SongImage scratch_; // the next image, swapped in when it differs
    SongImage saved_;
    bool hasSaved_ = false;
    bool started_ = false;
    bool restartPending_ = false;
    uint64_t lastSerial_ = 0;
};

} // namespace marvolt
