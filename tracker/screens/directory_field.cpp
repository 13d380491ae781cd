// The directory field's text and its sideways scrolling.
#include "tracker/screens/directory_field.h"

#include <algorithm>

namespace marvolt {

DirectoryField::DirectoryField(const std::string& directory) {
    text_.fill(' ');
    std::copy_n(directory.begin(), std::min<size_t>(directory.size(), kDirectoryLength),
                text_.begin());
}

std::string DirectoryField::directory() const {
    std::string s(text_.begin(), text_.end());
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

void DirectoryField::showCursor(int cursor) {
    if (cursor <= firstShown_) firstShown_ = cursor - 1;
    if (cursor > firstShown_ + kDirectoryCells) firstShown_ = cursor - kDirectoryCells;
    firstShown_ = std::clamp(firstShown_, 0, kDirectoryLength - kDirectoryCells);
}

std::string DirectoryField::shownText() const {
    return std::string(text_.begin() + firstShown_, text_.begin() + firstShown_ + kDirectoryCells);
}

} // namespace marvolt
