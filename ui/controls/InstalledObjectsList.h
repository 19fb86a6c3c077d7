#pragma once

#include "FolderLink.h"
#include "../../model/InstalledObject.h"

namespace Installer
{

/** Where an installation put each object: a row per object with its name, its folder (shortened
    in the middle when long; the whole path on hover and for a screen reader) and an "Open folder"
    link. More rows than fit scroll, and a link the keyboard reaches is scrolled into view. */
class InstalledObjectsList final : public juce::Component
{
public:
    using Open = std::function<void (const ZovAudio::InstalledObject&)>;

    InstalledObjectsList (const std::vector<ZovAudio::InstalledObject>& objects, Open open);
    ~InstalledObjectsList() override;

    static constexpr int rowHeight = 40;

    void resized() override;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    // For tests only: the rows as shown.
    int getNumRows() const;
    juce::String getShownFolder (int row) const;
    juce::Component& getRow (int row);
    FolderLink& getLink (int row);
    juce::Viewport& getViewport() { return viewport; }

private:
    class Row;

    void scrollIntoView (const juce::Component& row);

    /** A part that only holds the rows: a screen reader goes through it to them. */
    template <typename Base>
    struct Unannounced : Base
    {
        std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override
        {
            return std::make_unique<juce::AccessibilityHandler> (*this, juce::AccessibilityRole::ignored);
        }
    };

    Unannounced<juce::Viewport> viewport;
    Unannounced<juce::Component> content;
    juce::OwnedArray<Row> rows;
    juce::TooltipWindow tooltips { this, 600 };
};

}   // namespace Installer
