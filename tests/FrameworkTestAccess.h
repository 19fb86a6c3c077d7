#pragma once

// What of the framework only the tests call: each class declares a TestAccess of its
// own, and here it is defined.
#include "framework/SeamlessTitlebarLAF.h"
#include "framework/UiPersistentProperties.h"
#include "framework/WaitingOverlay.h"
#include "framework/WineRepaintPump.h"
#include "framework/ZovApp.h"

namespace ZovAudio
{

struct WaitingOverlay::TestAccess
{
    /** One step of the animation, as the timer takes it. */
    static void advance (WaitingOverlay& overlay) { overlay.advance(); }
    static juce::Rectangle<float> artworkSquare (int width, int height) { return WaitingOverlay::artworkSquare (width, height); }
};

struct SeamlessTitlebarLAF::TestAccess
{
    static juce::Rectangle<int> closeButtonBounds (int titleBarX, int titleBarY, int titleBarW, int titleBarH)
    {
        return SeamlessTitlebarLAF::closeButtonBounds (titleBarX, titleBarY, titleBarW, titleBarH);
    }
};

struct ZovApp::TestAccess
{
    /** As initialise does, when the run is not headless. */
    static void createMainWindow (ZovApp& app) { app.createMainWindow(); }
    static juce::File getDataFolder (const juce::String& companyName, const juce::String& applicationName) { return ZovApp::getDataFolder (companyName, applicationName); }
    static juce::String getPropertiesFileName (const juce::ValueTree& persistedTree, const juce::String& applicationName)
    {
        return ZovApp::getPropertiesFileName (persistedTree, applicationName);
    }
    static bool isHeadless (const juce::StringArray& arguments) { return ZovApp::isHeadless (arguments); }
};

struct WineRepaintPump::TestAccess
{
    static void watch (WineRepaintPump& pump, juce::Component& component) { pump.watch (component); }
};

struct Properties::UiPersistentProperties::TestAccess
{
    static void setDefaultSize (UiPersistentProperties& view, std::pair<int, int> size) { view.defaultSize = size; }
};

}   // namespace ZovAudio
