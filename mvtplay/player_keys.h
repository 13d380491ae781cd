// The keys of the live player, decoded from what a terminal sends: q quits, Ctrl+C interrupts
// (the program then ends as an interrupted one does), space
// pauses, the arrow keys Left and Right (ESC [ D / ESC [ C, or ESC O D / ESC O C) move by one
// order entry. Sequences split across reads are put together again.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace marvolt::mvtplay {

enum class PlayerKey : uint8_t { Quit, Interrupt, Pause, Previous, Next };

class KeyDecoder {
  public:
    std::vector<PlayerKey> feed(std::string_view bytes);

  private:
    std::string pending_; // the start of an escape sequence
};

} // namespace marvolt::mvtplay
