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

        /** A change reaches every listener of the tree (the view itself listens to nothing). */
        void setIsActiveWindow (bool active) { setBool (Ids::IsActiveWindow, active); }
    };

}   // namespace Properties
}   // namespace ZovAudio
