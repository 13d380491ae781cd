// The song browser's list: the song files of the song directory, one conventional-memory heap
// block per entry, released with the list.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/instruments/instrument.h"
#include "platform/dos/heap_list.h"

namespace pc {
class Dos;
} // namespace pc

namespace marvolt {

struct SongListEntry {
    std::string hostName;      // the whole name as the directory holds it; loads go by it
    FixedText<12> shownName{}; // its first 12 characters, blank-padded
};

class SongList {
  public:
    // A node holds the 12-character name with its length byte and two far links.
    static constexpr size_t kNodeBytes = 13 + 2 * 4;

    explicit SongList(pc::DosHeap& heap) : entries_(heap, kNodeBytes) {}

    // False, with nothing added, when no free heap block holds another node.
    bool append(const std::string& hostName);
    void clear() { entries_.clear(); }

    int size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    // Entries are numbered 1..size(), as the browser counts them.
    const SongListEntry& entry(int position) const { return entries_.at(position); }

  private:
    pc::HeapList<SongListEntry> entries_;
};

struct SongScan {
    SongList list;
    uint16_t errorCode = 0; // the search's code when it failed at once, 354 when memory ran out
};

// Searches `songDirectory` for "*.MVT" files with the archive attribute, in the order the
// search delivers them. When a code is reported the browser shows it and ends.
SongScan scanSongDirectory(const pc::Dos& dos, pc::DosHeap& heap, const std::string& songDirectory);

// The name as the status panel's File field shows it: the characters before the first dot,
// at most 8, blank-padded.
FixedText<8> songFileNameOf(const std::string& fileName);

} // namespace marvolt
