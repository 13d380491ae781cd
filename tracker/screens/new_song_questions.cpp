// The answers to the "New song" questions.
#include "tracker/screens/new_song_questions.h"

namespace marvolt {

std::optional<ZapAnswer> NewSongQuestions::answer(Key key) {
    if (done() || key.isExtended()) return std::nullopt;
    const uint8_t ch = key.ch();
    if (ch != 'Y' && ch != 'y' && ch != 'N' && ch != 'n') return std::nullopt;
    const ZapAnswer answer{current().choice, ch == 'Y' || ch == 'y'};
    ++next_;
    return answer;
}

} // namespace marvolt
