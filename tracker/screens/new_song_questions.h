// The three questions of "New song": each is always asked, in this order, and a yes clears its
// part of the song at once.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "common/textui/key.h"
#include "common/textui/text_screen.h"

namespace marvolt {

enum class ZapChoice : uint8_t {
    Patterns,            // clearPatterns, which also takes the editor to Pattern 0
    OrdersAndParameters, // resetSongSetup
    Instruments,         // clearInstruments
};

struct ZapQuestion {
    const char* text; // all of one width, so each overwrites the one before
    ZapChoice choice;
};

inline constexpr std::array<ZapQuestion, 3> kZapQuestions = {{
    {"Zap patterns? (y/n)             ", ZapChoice::Patterns},
    {"Zap orders and parameters? (y/n)", ZapChoice::OrdersAndParameters},
    {"Zap instruments? (y/n)          ", ZapChoice::Instruments},
}};

inline constexpr int kZapQuestionCol = 11;
inline constexpr int kZapQuestionRow = 23;

inline Box newSongBox() {
    return Box{10,
               20,
               57,
               30,
               1,
               "New song",
               colour::kWhite,
               colour::kPatternBackground,
               colour::kBackgroundLight,
               true};
}

struct ZapAnswer {
    ZapChoice choice;
    bool yes;
};

// The questions in turn: a Y or N in either case answers the current one and moves on to the
// next; every other key is ignored. After a yes the caller clears that part of the song before
// it asks the next question, and marks the Song modified.
class NewSongQuestions {
  public:
    bool done() const { return next_ >= kZapQuestions.size(); }
    const ZapQuestion& current() const { return kZapQuestions[next_]; }
    std::optional<ZapAnswer> answer(Key key);

  private:
    size_t next_ = 0;
};

} // namespace marvolt
