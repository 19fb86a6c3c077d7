#pragma once

#include "../model/ValueTreeWrapper.h"

namespace ZovAudio
{

namespace Ids
{
    const juce::Identifier UiRuntimeProperties ("UiRuntimeProperties");
    const juce::Identifier IsActiveWindow ("IsActiveWindow");
}

namespace Properties
{

/** Window state that only matters while the process runs: whether the main window is active. */
class UiRuntimeProperties : public ValueTreeWrapper
{
public:
    UiRuntimeProperties() : ValueTreeWrapper (Ids::UiRuntimeProperties) {}

    // Nothing to default: the main window writes IsActiveWindow when it is created.
    void initialiseDefaults() override {}

    bool getIsActiveWindow() const   { return getBool (Ids::IsActiveWindow); }

    /** With notifyAllListeners, a change also reaches this view's own callbacks. */
    void setIsActiveWindow (bool active, bool notifyAllListeners)
    {
        setBool (Ids::IsActiveWindow, active, notifyAllListeners);
    }
};

} // namespace Properties
} // namespace ZovAudio
