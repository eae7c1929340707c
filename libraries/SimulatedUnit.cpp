// A HID library without USB: its bus holds one device of some other kind and, once plugged in, a simulated unit.

#include "libraries/SimulatedUnit.h"

#include <algorithm>
#include <array>
#include <mutex>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

using Bytes = std::array<uint8_t, ORDALIX_HID_REPORT_SIZE>;

constexpr int32_t otherHidNumber = 0;
constexpr int32_t otherDeviceType = 1;
constexpr int32_t firmwareVersion = 100;

enum Kind : uint8_t { snapshotKind = 0x10, answerKind = 0x18, commandKind = 0x28, errorKind = 0xF0 };
enum Command : uint8_t { infoCommand = 1, helloCommand, claimCommand, keepAliveCommand };
// Byte 4 holds the payload's length, so the answer to infoCommand begins 0x18, 0, 0, 1, 4.
enum Offset { firstControlAt = 2, commandAt = 3, payloadAt = 5 };
constexpr uint8_t infoLength = 4;
constexpr uint8_t idLength = 32;

struct Report {
    // Kept apart from length, so that a report can claim a length other than what it holds.
    Bytes bytes{};
    int32_t length = ORDALIX_HID_REPORT_SIZE;

    void fetch(uint8_t* buffer, int32_t* room) const {
        // Copies no more than the caller has room for, and nothing when room is negative, but
        // still returns the report's own length. With room for 16, a full report gives 16 bytes
        // and a length of 64.
        std::copy_n(bytes.begin(), std::clamp<int32_t>(*room, 0, ORDALIX_HID_REPORT_SIZE), buffer);
        *room = length;
    }
};

struct Client {
    bool isOpen = false;
    bool isStarted = false;
    void* window = nullptr;
    unsigned dataMessage = 0;
    unsigned arrivalMessage = 0;
    unsigned removalMessage = 0;

    void post(unsigned message, int32_t hidNumber, bool isAnswer = false) const {
        // A message that meets a closed or stopped client is dropped, not kept for later.
        if (!isOpen || !isStarted || window == nullptr)
            return;
#ifdef _WIN32
        PostMessageA(static_cast<HWND>(window), message, static_cast<WPARAM>(hidNumber), isAnswer);
#else
        static_cast<OrdalixHidWindow*>(window)->post(window, message, static_cast<uintptr_t>(hidNumber), isAnswer);
#endif
    }
};

struct Unit {
    bool isPluggedIn = false;
    bool isSilent = false;
    bool isReady = true;
    // Starts at the other device's number because plugging in raises it first: the unit gets 1,
    // then 2, and never shares 0.
    int32_t hidNumber = otherHidNumber;
    Bytes controls{snapshotKind};
    // Initialised from controls, so it has to stay declared after it.
    Report input{controls};
    // Length 0 tells whoever fetches that there is no answer yet.
    Report answer{{}, 0};
    Bytes lastWritten{};
    // Indexed by the command itself, so entry 0 stays unused.
    std::array<int32_t, keepAliveCommand + 1> commandCounts{};

    bool isAt(int32_t number) const { return isPluggedIn && number == hidNumber; }
};

// Messages are posted with the mutex held, so none is under way once HID_SetCallback has returned.
std::mutex mutex;
Client client;
Unit unit;
int32_t deviceCountSurplus = 0;

// Also guards the index into commandCounts.
bool isCommand(int32_t command) {
    return command >= infoCommand && command <= keepAliveCommand;
}

// The caller holds the mutex, which can't be locked twice. The report is stored before the message
// is posted, so the receiver finds it there. An unplugged unit stores and posts nothing.
void send(const Report& report, bool isAnswer) {
    if (!unit.isPluggedIn)
        return;
    (isAnswer ? unit.answer : unit.input) = report;
    client.post(client.dataMessage, unit.hidNumber, isAnswer);
}

// A keepAliveCommand is counted by HID_Write but gets no answer.
void answer(const Bytes& request) {
    switch (request[commandAt]) {
    case infoCommand:
        return send({{answerKind, 0, 0, infoCommand, infoLength}}, true);
    case helloCommand:
        return send({{answerKind, 0, 0, helloCommand, 1, unit.isReady}}, true);
    case claimCommand: {
        Report echo{{answerKind, 0, 0, claimCommand, idLength}};
        // Returns the 32 bytes of the request's payload, 5 to 36, unchanged.
        std::copy_n(&request[payloadAt], idLength, &echo.bytes[payloadAt]);
        return send(echo, true);
    }
    }
}

}  // namespace

void HID_Initialize(void*) {
    const std::lock_guard lock(mutex);
    client.isOpen = true;
}

void HID_Finalize() {
    const std::lock_guard lock(mutex);
    // Clears the window, the message numbers and the started state too, so a client that opens
    // again has to set its callback and start anew. The unit is untouched.
    client = {};
}

void HID_SetCallback(void* window, unsigned dataMessage, unsigned arrivalMessage, unsigned removalMessage) {
    const std::lock_guard lock(mutex);
    client.window = window;
    client.dataMessage = dataMessage;
    client.arrivalMessage = arrivalMessage;
    client.removalMessage = removalMessage;
}

void HID_Start() {
    const std::lock_guard lock(mutex);
    client.isStarted = true;
}

void HID_Stop() {
    const std::lock_guard lock(mutex);
    client.isStarted = false;
}

int32_t HID_EnumHIDno(int32_t* hidNumbers) {
    const std::lock_guard lock(mutex);
    int32_t count = 0;
    hidNumbers[count++] = otherHidNumber;
    if (unit.isPluggedIn)
        hidNumbers[count++] = unit.hidNumber;
    // The surplus changes the returned number alone: with the unit plugged in and a surplus of 3,
    // two entries are written and 5 is returned.
    return count + deviceCountSurplus;
}

int32_t HID_GetDeviceType(int32_t hidNumber) {
    const std::lock_guard lock(mutex);
    // The unit's own number counts as the other device's once it is unplugged.
    return unit.isAt(hidNumber) ? ORDALIX_HID_DEVICE_TYPE : otherDeviceType;
}

void HID_GetFirmwareVersion(int32_t deviceType, int32_t* versions, int32_t count) {
    const std::lock_guard lock(mutex);
    if (unit.isPluggedIn && deviceType == ORDALIX_HID_DEVICE_TYPE && count > 0)
        versions[0] = firmwareVersion;
}

void HID_Input(int32_t hidNumber, uint8_t* report, int32_t* length) {
    const std::lock_guard lock(mutex);
    if (unit.isAt(hidNumber))
        unit.input.fetch(report, length);
    else
        *length = 0;
}

void HID_GetLastCommand(uint8_t* report, int32_t* length) {
    const std::lock_guard lock(mutex);
    unit.answer.fetch(report, length);
}

int32_t HID_Write(int32_t hidNumber, const uint8_t* report, int32_t length) {
    const std::lock_guard lock(mutex);
    if (!unit.isAt(hidNumber) || length != ORDALIX_HID_REPORT_SIZE)
        return 0;
    // Recorded before the command is looked at, so writes that are no known command can be
    // inspected too.
    std::copy_n(report, length, unit.lastWritten.begin());
    if (report[0] == commandKind && isCommand(report[commandAt])) {
        // Counted even when the unit is silent, so a missing answer can be told from a missing
        // command.
        ++unit.commandCounts[report[commandAt]];
        if (!unit.isSilent)
            answer(unit.lastWritten);
    }
    return 1;
}

void SimulatedUnit_PlugIn() {
    const std::lock_guard lock(mutex);
    if (unit.isPluggedIn)
        return;
    unit.isPluggedIn = true;
    // Starts from the current controls, which replace any raw report left from before.
    unit.input = {unit.controls};
    client.post(client.arrivalMessage, ++unit.hidNumber);
}

void SimulatedUnit_Unplug() {
    const std::lock_guard lock(mutex);
    if (!unit.isPluggedIn)
        return;
    unit.isPluggedIn = false;
    unit.answer.length = 0;
    // The unit keeps its number until it is next plugged in, so the removal message can still
    // carry it.
    client.post(client.removalMessage, unit.hidNumber);
}

void SimulatedUnit_SetControl(int32_t control, int32_t value) {
    const std::lock_guard lock(mutex);
    // Bytes 0 and 1 are refused, which keeps the snapshot's kind in place.
    if (control < firstControlAt || control >= ORDALIX_HID_REPORT_SIZE)
        return;
    // Takes the low 8 bits, so 300 becomes 44. A change made while unplugged is kept and shows up
    // when the unit is plugged in.
    unit.controls[static_cast<size_t>(control)] = static_cast<uint8_t>(value);
    send({unit.controls}, false);
}

void SimulatedUnit_SetSilent(int32_t isSilent) {
    const std::lock_guard lock(mutex);
    unit.isSilent = isSilent != 0;
}

void SimulatedUnit_SetReady(int32_t isReady) {
    const std::lock_guard lock(mutex);
    unit.isReady = isReady != 0;
}

void SimulatedUnit_ReportError() {
    const std::lock_guard lock(mutex);
    // Takes the place of the last answer, so HID_GetLastCommand fetches it.
    send({{errorKind}}, true);
}

void SimulatedUnit_SendReport(const uint8_t* report, int32_t length, int32_t isAnswer) {
    const std::lock_guard lock(mutex);
    Report raw{{}, length};
    // Reads a full report whatever length says, so the caller has to supply all 64 bytes.
    std::copy_n(report, raw.bytes.size(), raw.bytes.begin());
    send(raw, isAnswer != 0);
}

void SimulatedUnit_MiscountDevices(int32_t surplus) {
    const std::lock_guard lock(mutex);
    deviceCountSurplus = surplus;
}

void SimulatedUnit_StirOtherDevice() {
    const std::lock_guard lock(mutex);
    // These are posted whether or not the unit is plugged in, and leave its stored reports alone.
    client.post(client.arrivalMessage, otherHidNumber);
    client.post(client.dataMessage, otherHidNumber, true);
    client.post(client.removalMessage, otherHidNumber);
}

int32_t SimulatedUnit_CountCommand(int32_t command) {
    const std::lock_guard lock(mutex);
    return isCommand(command) ? unit.commandCounts[static_cast<size_t>(command)] : 0;
}

void SimulatedUnit_GetLastWritten(uint8_t* report) {
    const std::lock_guard lock(mutex);
    std::ranges::copy(unit.lastWritten, report);
}

int32_t SimulatedUnit_IsLibraryOpen() {
    const std::lock_guard lock(mutex);
    return client.isOpen;
}
