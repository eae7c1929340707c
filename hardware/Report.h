#pragma once

#include <array>
#include <cstdint>
#include <string_view>

/// A report in either direction. Its first byte is a `ReportKind`. Commands and their answers go on with two zeros, the
/// `LinkCommand`, the payload's length and the payload; a control snapshot has one byte for each control.
using HidReport = std::array<std::uint8_t, 64>;

enum ReportKind : std::uint8_t {
    REPORT_CONTROL_SNAPSHOT = 0x10,
    REPORT_COMMAND_ACK = 0x18,
    OUTPUT_REPORT_TAG = 0x28,
    REPORT_DEVICE_ERROR = 0xF0,  // and all above
};

/// All that is ever sent to the unit.
enum LinkCommand : std::uint8_t { CMD_INFO = 1, CMD_HELLO, CMD_CLAIM, CMD_KEEP_ALIVE };

inline constexpr std::size_t instanceIdLength = 32;  // bytes

enum class InputReport { snapshot, infoReply, helloReply, claimEcho, deviceError, other };

InputReport classifyReport(const HidReport& report);

/// Whether a hello reply says that the unit is ready.
bool isUnitReady(const HidReport& helloReply);

/// The id of the instance that holds the unit now: a view of the report's bytes, which need not be text.
std::string_view echoedInstanceId(const HidReport& claimEcho);

/// The payload is an instance id, or nothing.
HidReport makeCommandReport(LinkCommand command, std::string_view payload = {});
