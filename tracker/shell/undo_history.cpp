// UndoHistory.
#include "tracker/shell/undo_history.h"

#include <algorithm>
#include <span>
#include <utility>

namespace marvolt {

namespace {
size_t patchBytes(const UndoPatch& p) {
    return sizeof(UndoPatch) + p.ranges.capacity() * sizeof(ImageRange) + p.before.capacity() +
           p.after.capacity();
}

// Writes one side of a patch into the Song and the kept image, last range first for undo.
void writePatch(Song& song, SongImage& image, const UndoPatch& patch, bool undo) {
    const std::vector<uint8_t>& bytes = undo ? patch.before : patch.after;
    std::vector<size_t> starts; // where each range's bytes begin
    size_t at = 0;
    for (const ImageRange& r : patch.ranges) {
        starts.push_back(at);
        at += r.size;
    }
    for (size_t k = 0; k < patch.ranges.size(); ++k) {
        const size_t i = undo ? patch.ranges.size() - 1 - k : k;
        const ImageRange& r = patch.ranges[i];
        const std::span<const uint8_t> part(bytes.data() + starts[i], r.size);
        writeImageBytes(song, r.offset, part);
        std::ranges::copy(part, image.begin() + r.offset);
    }
}
} // namespace

size_t UndoStep::bytesUsed() const {
    size_t n = sizeof(UndoStep) + patches.capacity() * sizeof(UndoPatch);
    for (const UndoPatch& p : patches) n += patchBytes(p) - sizeof(UndoPatch);
    return n;
}

std::vector<ImageRange> UndoStep::ranges() const {
    std::vector<ImageRange> all;
    for (const UndoPatch& p : patches) all.insert(all.end(), p.ranges.begin(), p.ranges.end());
    return all;
}

void UndoHistory::start(const Song& song, bool saved) {
    steps_.clear();
    position_ = 0;
    stepBytes_ = 0;
    flattenSong(song, image_);
    hasSaved_ = saved;
    if (saved) saved_ = image_;
    started_ = true;
    restartPending_ = false;
}

bool UndoHistory::takeRestart() {
    return std::exchange(restartPending_, false);
}

UndoPatch UndoHistory::patchTo(const Song& song) {
    flattenSong(song, scratch_);
    UndoPatch patch;
    patch.ranges = differingRanges(image_, scratch_);
    size_t total = 0;
    for (const ImageRange& r : patch.ranges) total += r.size;
    patch.before.reserve(total);
    patch.after.reserve(total);
    for (const ImageRange& r : patch.ranges) {
        const auto from = static_cast<std::ptrdiff_t>(r.offset);
        const auto to = from + static_cast<std::ptrdiff_t>(r.size);
        patch.before.insert(patch.before.end(), image_.begin() + from, image_.begin() + to);
        patch.after.insert(patch.after.end(), scratch_.begin() + from, scratch_.begin() + to);
    }
    if (!patch.ranges.empty()) std::swap(image_, scratch_);
    return patch;
}

UndoStep* UndoHistory::record(const Song& song, ScreenId screen, const UndoCursor& cursor) {
    UndoPatch patch = patchTo(song);
    if (patch.ranges.empty()) return nullptr;
    while (steps_.size() > position_) {
        stepBytes_ -= steps_.back().bytesUsed();
        steps_.pop_back();
    }
    UndoStep& step = steps_.emplace_back();
    step.screen = screen;
    step.cursor = cursor;
    step.serial = ++lastSerial_;
    step.patches.push_back(std::move(patch));
    stepBytes_ += step.bytesUsed();
    position_ = steps_.size();
    while (steps_.size() > 1 && memoryUsed() > budget_) dropOldest();
    return &steps_.back();
}

UndoStep* UndoHistory::amend(const Song& song, ScreenId screen, const UndoCursor& cursor) {
    if (position_ == 0 || position_ != steps_.size() || steps_.back().screen != screen)
        return record(song, screen, cursor);
    UndoPatch patch = patchTo(song);
    if (patch.ranges.empty()) return nullptr;
    UndoStep& step = steps_.back();
    stepBytes_ -= step.bytesUsed();
    step.patches.push_back(std::move(patch));
    stepBytes_ += step.bytesUsed();
    return &step;
}

void UndoHistory::dropOldest() {
    stepBytes_ -= steps_.front().bytesUsed();
    steps_.pop_front();
    --position_;
}

void UndoHistory::markSaved() {
    saved_ = image_;
    hasSaved_ = true;
}

const UndoStep* UndoHistory::nextUndo() const {
    return position_ > 0 ? &steps_[position_ - 1] : nullptr;
}

const UndoStep* UndoHistory::nextRedo() const {
    return position_ < steps_.size() ? &steps_[position_] : nullptr;
}

const UndoStep& UndoHistory::undo(Song& song) {
    const UndoStep& step = steps_[--position_];
    // Last patch first.
    for (auto patch = step.patches.rbegin(); patch != step.patches.rend(); ++patch)
        writePatch(song, image_, *patch, true);
    return step;
}

const UndoStep& UndoHistory::redo(Song& song) {
    const UndoStep& step = steps_[position_++];
    for (const UndoPatch& patch : step.patches) writePatch(song, image_, patch, false);
    return step;
}

size_t UndoHistory::memoryUsed() const {
    return stepBytes_ + image_.capacity() + scratch_.capacity() + saved_.capacity();
}

} // namespace marvolt
