#pragma once

/// Told on the message thread what becomes of the unit.
class HidHandler {
public:
    virtual ~HidHandler() = default;

    virtual void deviceRemoved() = 0;
    virtual void deviceArrived() = 0;
    virtual void dataReceived(bool isCommandResponse) = 0;
};
