// The chunk that hosts keep in their projects. Old projects must load for ever, so its layout is fixed. All numbers are
// little-endian, and each section is a tag, a length in bytes and its contents:
//
//     int32    the number of bytes that follow
//     "host"   a normalised float32 for each saved host parameter
//     "intr"   a normalised float32 for each saved internal parameter
//     "sett"   uint8 custom area open, int32 its page, uint8 hardware enabled, int32 body colour

#include "core/ParamManager.h"
#include "engine/pattern/RhythmPads.h"

#include <bit>

namespace {

constexpr std::string_view hostTag = "host", internalTag = "intr", settingsTag = "sett";
constexpr int wordSize = 4;
constexpr int settingsSize = 10;

constexpr int savedCount(std::span<const ParamSpec> table) {
    return static_cast<int>(std::ranges::count_if(table, &ParamSpec::isSaved));
}

constexpr int savedHostCount = savedCount(hostParameterTable);
constexpr int savedInternalCount = savedCount(internalParameterTable);

/// False for NaN too.
bool isNormalised(float value) {
    return value >= 0.0f && value <= 1.0f;
}

void writeSectionHeader(juce::OutputStream& stream, std::string_view tag, int length) {
    stream.write(tag.data(), tag.size());
    stream.writeInt(length);
}

}  // namespace

/// Consumes a chunk from its front. A section is entered only when it is all there, so no read can run off the end.
class ParamManager::ChunkReader {
public:
    explicit ChunkReader(std::span<const std::byte> chunk) : rest(chunk) {}

    bool readTotalLength() {
        if (rest.size() < wordSize)
            return false;
        const std::uint32_t length = readWord();
        return length == rest.size();
    }

    /// Enters the next section when it has this tag and holds `count` whole items of `itemSize` bytes.
    bool readStateSection(std::string_view tag, std::uint32_t count, std::uint32_t itemSize) {
        if (rest.size() < 2 * wordSize || !std::ranges::equal(take(wordSize), std::as_bytes(std::span(tag))))
            return false;
        const std::uint32_t length = readWord();
        return length / itemSize == count && length <= rest.size();
    }

    bool readBool() { return take(1).front() != std::byte{0}; }
    int readInt() { return static_cast<int>(readWord()); }
    float readFloat() { return std::bit_cast<float>(readWord()); }

private:
    std::uint32_t readWord() { return juce::ByteOrder::littleEndianInt(take(wordSize).data()); }

    std::span<const std::byte> take(std::size_t count) { return std::exchange(rest, rest.subspan(count)).first(count); }

    std::span<const std::byte> rest;
};

void ParamManager::writeState(juce::MemoryBlock& block) const {
    juce::MemoryOutputStream sections;

    writeSectionHeader(sections, hostTag, savedHostCount * wordSize);
    for (const HostParam param : allHostParams)
        if (specOf(param).isSaved())
            sections.writeFloat(specOf(param).normalise(getHostValue(param)));

    writeSectionHeader(sections, internalTag, savedInternalCount * wordSize);
    for (const InternalParam param : allInternalParams) {
        // The clock has the true nudge: a tap clears it without touching the parameter.
        const int value = param == InternalParam::Nudge ? beatClock.getNudge() : getInternalValue(param);
        if (specOf(param).isSaved())
            sections.writeFloat(specOf(param).normalise(value));
    }

    writeSectionHeader(sections, settingsTag, settingsSize);
    sections.writeBool(isCustomAreaOpen());
    sections.writeInt(static_cast<int>(getCustomTab()));
    sections.writeBool(isHardwareEnabled());
    sections.writeInt(getBodyColour());

    juce::MemoryOutputStream chunk(block, false);
    chunk.writeInt(static_cast<int>(sections.getDataSize()));
    chunk.write(sections.getData(), sections.getDataSize());
}

/// The host cannot see the internal parameters, and would close a project without asking to save a new drum sound.
void ParamManager::reportChangedSettings() {
    if (settings.changed.exchange(false))
        processor.updateHostDisplay(juce::AudioProcessor::ChangeDetails().withNonParameterStateChanged(true));
}

void ParamManager::readState(std::span<const std::byte> chunk) {
    restorePhase = RestorePhase::reading;

    // The first section that is wrong ends the restore, and what came before it stays.
    ChunkReader reader(chunk);
    if (reader.readTotalLength() && readHostSection(reader) && readInternalSection(reader) &&
        readSettingsSection(reader)) {
        // Only the unit can grant a link, so a project that was saved linked asks for it again.
        const bool relinks = isLinked() && isHardwareEnabled() && isUnitPresent();
        setInternalParameter(InternalParam::Link, relinks ? linkRequested : linkUnlinked, true);
        link.claimDue = relinks;
    }

    // Where the host starts as it resumes with this state, as an export does, these pads were on all along.
    PadMask restoredPads = 0;
    for (int pad = 0; pad < rhythmPadCount; ++pad)
        restoredPads |= pads.rhythm[pad].state == 1 ? padBit(pad) : 0;
    patternInputs.restoredPads = restoredPads;
    restorePhase = RestorePhase::awaitingBlock;
}

void ParamManager::endRestoring() {
    if (auto expected = RestorePhase::awaitingBlock; restorePhase == expected)
        restorePhase.compare_exchange_strong(expected, RestorePhase::none);
}

bool ParamManager::readHostSection(ChunkReader& reader) {
    if (!reader.readStateSection(hostTag, savedHostCount, wordSize))
        return false;
    for (const HostParam param : allHostParams)
        if (specOf(param).isSaved())
            if (const float value = reader.readFloat(); isNormalised(value))
                setHostParameter(param, value);
    return true;
}

bool ParamManager::readInternalSection(ChunkReader& reader) {
    if (!reader.readStateSection(internalTag, savedInternalCount, wordSize))
        return false;
    for (const InternalParam param : allInternalParams)
        if (specOf(param).isSaved())
            setInternalNormalised(param, reader.readFloat());
    return true;
}

void ParamManager::setInternalNormalised(InternalParam param, float normalised) {
    const float value = std::floor(specOf(param).scale(normalised) + 0.5f);
    if (param == InternalParam::Nudge && std::isfinite(normalised)) {
        constexpr float wholeBeat = BeatClock::nudgeUnitsPerBeat;
        beatClock.setNudge(static_cast<int>(std::clamp(value, -wholeBeat, wholeBeat)));
        setInternalParameter(param, beatClock.getNudge(), false);
    } else if (isNormalised(normalised)) {
        setInternalParameter(param, static_cast<int>(value), true);
    }
}

bool ParamManager::readSettingsSection(ChunkReader& reader) {
    if (!reader.readStateSection(settingsTag, settingsSize, 1))
        return false;

    settings.customAreaOpen = reader.readBool();
    const auto tab = static_cast<CustomTab>(reader.readInt());
    settings.customTab = tab >= CustomTab::rhythm && tab <= CustomTab::release ? tab : CustomTab::rhythm;
    settings.hardwareEnabled = reader.readBool();  // the link belongs to the message thread, which follows suit
    settings.bodyColour = reader.readInt();
    return true;
}
