// The song browser's directory scan and its list.
#include "tracker/screens/song_list.h"

#include "platform/dos/dos.h"
#include "tracker/song/file_error.h"

namespace marvolt {

bool SongList::append(const std::string& hostName) {
    SongListEntry entry{hostName, blankText<12>()};
    for (size_t i = 0; i < hostName.size() && i < entry.shownName.size(); ++i)
        entry.shownName[i] = hostName[i];
    return entries_.append(std::move(entry));
}

SongScan scanSongDirectory(const pc::Dos& dos, pc::DosHeap& heap,
                           const std::string& songDirectory) {
    SongScan scan{SongList(heap), 0};
    pc::SearchRec rec;
    pc::DosError result = dos.findFirst(songDirectory + "*.MVT", pc::kAttrArchive, rec);
    if (result != pc::Ok) {
        scan.errorCode = result;
        return scan;
    }
    for (; result == pc::Ok; result = dos.findNext(rec)) {
        if (!scan.list.append(rec.name)) {
            scan.errorCode = kCodeOutOfMemory;
            return scan;
        }
    }
    return scan;
}

FixedText<8> songFileNameOf(const std::string& fileName) {
    FixedText<8> name = blankText<8>();
    for (size_t i = 0; i < fileName.size() && i < name.size() && fileName[i] != '.'; ++i)
        name[i] = fileName[i];
    return name;
}

} // namespace marvolt
