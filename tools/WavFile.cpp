/*
 * Writes and reads stereo WAV files by copying packed structs to and from the stream byte for
 * byte. The order of the members in Header is the layout on disk; writeWav() fills in what depends
 * on the audio, and readWav() takes just the number of pairs from it.
 */
#include "tools/WavFile.h"

#include <bit>
#include <cstdint>
#include <fstream>

// WAV numbers are little-endian and nothing here swaps bytes.
static_assert(std::endian::native == std::endian::little);

namespace {

struct SamplePair {
    float left, right;
};

#pragma pack(push, 1)
// 58 bytes when packed. Otherwise two bytes of padding would follow factTag and shift the rest.
struct Header {
    char riffTag[4] = {'R', 'I', 'F', 'F'};
    std::uint32_t riffSize = 0;
    char waveTag[4] = {'W', 'A', 'V', 'E'};

    char formatTag[4] = {'f', 'm', 't', ' '};
    // The bytes from encoding up to and including extensionSize.
    std::uint32_t formatSize = 18;
    std::uint16_t encoding = 3;  // floating point
    std::uint16_t channels = 2;
    std::uint32_t sampleRate = 0;
    std::uint32_t bytesPerSecond = 0;
    std::uint16_t bytesPerPair = sizeof(SamplePair);
    std::uint16_t bitsPerSample = 32;
    std::uint16_t extensionSize = 0;

    char factTag[4] = {'f', 'a', 'c', 't'};
    std::uint32_t factSize = 4;
    std::uint32_t pairs = 0;

    char dataTag[4] = {'d', 'a', 't', 'a'};
    std::uint32_t dataSize = 0;
};
#pragma pack(pop)

template <typename Record>
void write(std::ostream& stream, const Record& record) {
    stream.write(reinterpret_cast<const char*>(&record), sizeof record);
}

template <typename Record>
Record read(std::istream& stream) {
    // Starts out zeroed, so a failed header read yields 0 pairs.
    Record record{};
    stream.read(reinterpret_cast<char*>(&record), sizeof record);
    return record;
}

}  // namespace

void writeWav(const std::filesystem::path& path, const Audio& audio, int sampleRate) {
    Header header;
    header.sampleRate = sampleRate;
    header.bytesPerSecond = sampleRate * sizeof(SamplePair);
    header.pairs = audio.length();
    header.dataSize = header.pairs * sizeof(SamplePair);
    // Leaves out the first 8 bytes: 100 pairs make 50 + 800 = 850.
    header.riffSize = sizeof(Header) - offsetof(Header, waveTag) + header.dataSize;

    std::ofstream file(path, std::ios::binary);
    write(file, header);
    for (int i = 0; i < audio.length(); ++i)
        write(file, SamplePair{audio.left[i], audio.right[i]});
    // Stream errors stick, so this one test also covers opening and writing. Flushing brings out
    // errors of bytes still buffered.
    if (!file.flush())
        throw std::runtime_error(path.string() + ": cannot be written");
}

Audio readWav(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    Audio audio;
    // A file that ends too soon stops the loop and is reported below; reading exactly up to the
    // end sets no error.
    for (std::uint32_t pairs = read<Header>(file).pairs; pairs > 0 && file; --pairs) {
        const auto [left, right] = read<SamplePair>(file);
        audio.left.push_back(left);
        audio.right.push_back(right);
    }
    if (!file)
        throw std::runtime_error(path.string() + ": cannot be read");
    return audio;
}
