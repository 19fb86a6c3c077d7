#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "../model/ValueTreeWrapper.h"

namespace ZovAudio
{

namespace Ids
{
    const juce::Identifier UiPersistentProperties ("UiPersistentProperties");
    const juce::Identifier windowPosition ("windowPosition");
    const juce::Identifier Zoom ("Zoom");
}

namespace Properties
{

    /** Where the main window is, kept in the persisted tree so that the next start (or the
    elevated copy) opens the window where the user left it. */
    class UiPersistentProperties : public ValueTreeWrapper
    {
    public:
        UiPersistentProperties() : ValueTreeWrapper (Ids::UiPersistentProperties) {}

        /** A rectangle of defaultSize centred on the primary display, and a zoom of 1. */
        void initialiseDefaults() override;

        /** "windowPosition" parsed as "x y width height"; garbled or missing text gives an empty
        rectangle at (0, 0). */
        juce::Rectangle<int> getWindowPosition() const;

        /** Tells the tree's other listeners when the text changes; never this view. */
        void setWindowPosition (juce::Rectangle<int> position);

        /** How the tests give the default rectangle a size: defined in tests/FrameworkTestAccess.h. */
        struct TestAccess;

    private:
        /** Size of the default rectangle; 0 x 0 unless a test sets it. */
        std::pair<int, int> defaultSize { 0, 0 };
    };

}   // namespace Properties
}   // namespace ZovAudio
