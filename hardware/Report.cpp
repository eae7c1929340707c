/*
 * Builds command reports and recognises what comes back. Both directions share a five-byte header,
 * so an answer is found by building the header it should have and comparing; a different payload
 * length leaves it unrecognised. Classify a report before reading its payload, as the two payload
 * readers do not check its kind.
 */
#include "hardware/Report.h"

#include <algorithm>

namespace {

constexpr std::size_t payloadOffset = 5;
constexpr std::size_t infoReplyLength = 4;
constexpr std::size_t helloReplyLength = 1;

HidReport makeHeader(ReportKind kind, LinkCommand command, std::size_t payloadLength) {
    // The remaining 59 bytes are zeroed by the initialisation, so a short payload needs no
    // padding.
    return {kind, 0, 0, command, static_cast<std::uint8_t>(payloadLength)};
}

bool answers(const HidReport& report, LinkCommand command, std::size_t payloadLength) {
    const HidReport header = makeHeader(REPORT_COMMAND_ACK, command, payloadLength);
    // For a hello reply the five bytes are 0x18, 0, 0, 2, 1.
    return std::equal(header.begin(), header.begin() + payloadOffset, report.begin());
}

}  // namespace

InputReport classifyReport(const HidReport& report) {
    if (report[0] == REPORT_CONTROL_SNAPSHOT)
        return InputReport::snapshot;
    if (report[0] >= REPORT_DEVICE_ERROR)
        return InputReport::deviceError;
    if (answers(report, CMD_INFO, infoReplyLength))
        return InputReport::infoReply;
    if (answers(report, CMD_HELLO, helloReplyLength))
        return InputReport::helloReply;
    if (answers(report, CMD_CLAIM, instanceIdLength))
        return InputReport::claimEcho;
    return InputReport::other;
}

bool isUnitReady(const HidReport& helloReply) {
    return helloReply[payloadOffset] == 1;
}

std::string_view echoedInstanceId(const HidReport& claimEcho) {
    return {reinterpret_cast<const char*>(&claimEcho[payloadOffset]), instanceIdLength};
}

HidReport makeCommandReport(LinkCommand command, std::string_view payload) {
    // Cut to 32 bytes, a payload ends by offset 37 of the 64.
    payload = payload.substr(0, instanceIdLength);
    HidReport report = makeHeader(OUTPUT_REPORT_TAG, command, payload.size());
    std::ranges::copy(payload, report.begin() + payloadOffset);
    return report;
}
