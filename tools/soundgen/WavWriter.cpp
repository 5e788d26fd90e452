/*
 * Turns float samples into the bytes of a WAV file in memory, then puts those bytes on disk only
 * when they differ from what is there. Encode writes the header fields in their fixed order
 * through the little-endian Put helpers, followed by the samples. WriteIfChanged knows nothing of
 * the format: it compares, writes and renames plain bytes.
 */
#include "WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>

namespace soundgen {

namespace {

void PutU32(std::vector<unsigned char>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i) {
        // Lowest byte first whatever the host's byte order: 22050, or 0x5622, becomes 22 56 00 00.
        out.push_back(static_cast<unsigned char>(v >> (8 * i)));
    }
}

void PutU16(std::vector<unsigned char>& out, uint16_t v)
{
    out.push_back(static_cast<unsigned char>(v));
    out.push_back(static_cast<unsigned char>(v >> 8));
}

void PutTag(std::vector<unsigned char>& out, const char* tag)
{
    // Byte by byte: g++ 12 warns falsely about a four-byte range insert into a reserved vector.
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<unsigned char>(tag[i]));
    }
}

} // namespace

std::vector<unsigned char> WavWriter::Encode(const std::vector<float>& samples, int sampleRate)
{
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<unsigned char> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field: 44 header bytes less 8, plus the data.
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    // Size of the format fields that follow, up to the "data" tag.
    PutU32(out, 16);
    PutU16(out, 1); // PCM
    PutU16(out, 1); // mono
    PutU32(out, static_cast<uint32_t>(sampleRate));
    PutU32(out, static_cast<uint32_t>(sampleRate) * 2); // bytes per second
    PutU16(out, 2);                                     // bytes per frame
    PutU16(out, 16);                                    // bits per sample
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (float s : samples) {
        // Clamping comes before scaling, so the result always fits 16 bits: 1 gives 32767 and -1
        // gives -32767.
        long value = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        PutU16(out, static_cast<uint16_t>(static_cast<int16_t>(value)));
    }
    return out;
}

bool WavWriter::WriteIfChanged(const std::string& path, const std::vector<unsigned char>& bytes)
{
    {
        // The inner scope closes this reader before the file is replaced.
        std::ifstream existing(path, std::ios::binary);
        if (existing) {
            std::vector<unsigned char> old((std::istreambuf_iterator<char>(existing)), std::istreambuf_iterator<char>());
            if (old == bytes) {
                return true;
            }
        }
    }
    // Write beside and rename, so a build stopped half-way never leaves half a sound behind.
    const std::string temporary = path + ".tmp";
    {
        // Truncating drops whatever an interrupted run left under the temporary name.
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!file) {
            std::cerr << "soundgen: cannot write " << temporary << "\n";
            return false;
        }
    }
    // The temporary file sits in the same folder, so on POSIX the rename replaces an old sound in
    // one step.
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::cerr << "soundgen: cannot rename " << temporary << " to " << path << "\n";
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace soundgen
