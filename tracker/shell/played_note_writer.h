// A screen that writes the notes played on a MIDI keyboard into the Song (the pattern editor);
// on every other screen they only sound.
#pragma once
#include <optional>

#include "tracker/screens/pattern_edit_outcome.h"
#include "tracker/screens/pattern_field_entry.h"

namespace marvolt {

class PlayedNoteWriter {
  public:
    virtual ~PlayedNoteWriter() = default;
    // True while a played note is written (the cursor on the note field); else it only sounds.
    virtual bool writesPlayedNotes() const = 0;
    // Writes, sounds and shows the note as the typed notes are; gives what it sounded.
    virtual std::optional<PreviewRequest> writePlayedNote(const PlayedNote& played) = 0;
};

} // namespace marvolt
