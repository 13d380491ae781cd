// The output file formats and how the name of a file selects one.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace marvolt::mvtplay {

enum class OutputFormat : uint8_t { Wav, Flac, Dro, Vgm };

// By the extension, in any case: .wav .flac .dro .vgm; nothing for any other name.
std::optional<OutputFormat> formatForPath(std::string_view path);
// By name, in any case: wav, flac, dro, vgm.
std::optional<OutputFormat> formatNamed(std::string_view name);
// Rendered sound (WAV, FLAC) rather than the chip's register stream (DRO, VGM).
bool carriesSound(OutputFormat format);

} // namespace marvolt::mvtplay
