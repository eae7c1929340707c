#pragma once

#include "core/EditorEvent.h"
#include "core/Parameters.h"

#include <optional>

/// All that the parameter model knows of the editor. Every call comes on the message thread.
class EditorInterface {
public:
    /// Queues an event; the editor shows it once the current call has returned to the message loop.
    virtual void postEvent(const EditorEvent&) = 0;

    /// What the panel shows for Auto, the tempo or a pad. Nothing for the other parameters.
    virtual std::optional<int> getShownHostValue(HostParam) const = 0;

    /// Grows the window and fades the custom area in, or the reverse.
    virtual void animateCustomArea(bool open) = 0;

    /// False while the custom area is opening or closing, and while a mouse button is held.
    virtual bool acceptsCustomAreaToggle() const = 0;

    virtual void customAreaTabChanged(CustomTab) = 0;
    virtual void updateSkinAndRepaint(bool customAreaOnly) = 0;
    virtual void stopOverdubLampTimer() = 0;

protected:
    ~EditorInterface() = default;
};
