#pragma once
// The length of a sound file from its own bytes, without a sound device, so
// that a source plays for the same time whether or not the mixer runs (the
// headless game and a machine without sound behave like a real device).
// WAV through SDL's loader; Ogg Vorbis from its identification header and the
// granule position of its last page.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace gr {

enum class ClipFormat { Unknown, Wav, OggVorbis };

ClipFormat sniffClipFormat(const std::uint8_t* data, std::size_t size);

// Seconds of sound in the file; false with a reason ("not a WAV file", "truncated Ogg page").
bool readClipLength(const std::vector<std::uint8_t>& bytes, double& seconds, std::string& error);

}  // namespace gr
