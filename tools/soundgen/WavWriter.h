#pragma once
// Writes 16-bit PCM mono WAV files.
#include <string>
#include <vector>

namespace soundgen {

class WavWriter {
public:
    /// The bytes of a WAV file holding `samples` (-1..1, clamped) at `sampleRate`.
    static std::vector<unsigned char> Encode(const std::vector<float>& samples, int sampleRate);
    /// Writes `bytes` to `path` unless the file already holds exactly them (so a rebuild does not touch
    /// unchanged sounds). Returns false, with a message on stderr, when it cannot write.
    static bool WriteIfChanged(const std::string& path, const std::vector<unsigned char>& bytes);
};

} // namespace soundgen
