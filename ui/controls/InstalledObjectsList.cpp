/*
 * Shows the installed objects as a scrolling column of rows, each with a name, a folder and a
 * link. The constructor copies every object into its row and into the link's callback, so the
 * caller's vector need not outlive it. Layout runs downwards: the list fixes the row width, the
 * row places its link, and the link's left edge limits the folder text. Scrolling also follows the
 * focus, as a link that gains it has its row brought into view.
 */
#include "InstalledObjectsList.h"
#include "../Colours.h"
#include "MiddleEllipsis.h"
#include "../Typefaces.h"

namespace Installer
{

namespace
{
    juce::Font nameFont() { return getMediumFont().withHeight (15.0f); }
    juce::Font folderFont() { return getLightFont().withHeight (13.0f); }
}

/** One object: its name above its folder, the link beside the folder. A screen reader reads the
    name with the whole folder; the mouse shows the whole folder. */
class InstalledObjectsList::Row final : public juce::Component,
                                        public juce::SettableTooltipClient
{
public:
    Row (const ZovAudio::InstalledObject& installed, std::function<void()> open)
        : object (installed),
          link (installed.name, installed.folder, std::move (open))
    {
        setTitle (object.name);
        setDescription (object.folder);
        setTooltip (object.folder);
        addAndMakeVisible (link);
    }

    // Relies on resized() having placed the link: with the link at x = 210 the folder gets 202
    // pixels.
    juce::String shownFolder() const
    {
        return shortenInTheMiddle (object.folder, folderFont(), (float) (link.getX() - 8));
    }

    void resized() override
    {
        const int w = FolderLink::preferredWidth();
        link.setBounds (getWidth() - w, 19, w, 18);
    }

    void paint (juce::Graphics& g) override
    {
        g.setColour (Colours::textWhite);
        g.setFont (nameFont());
        g.drawText (object.name, 0, 0, getWidth(), 18, juce::Justification::centredLeft, true);

        g.setColour (Colours::pathText);
        g.setFont (folderFont());
        g.drawText (shownFolder(), 0, 19, link.getX() - 8, 18, juce::Justification::centredLeft, false);
    }

    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override
    {
        return std::make_unique<juce::AccessibilityHandler> (*this, juce::AccessibilityRole::staticText);
    }

    const ZovAudio::InstalledObject object;
    FolderLink link;
};

InstalledObjectsList::InstalledObjectsList (const std::vector<ZovAudio::InstalledObject>& objects, Open open)
{
    setTitle ("Installed to");

    for (auto& object : objects)
    {
        // Captures by value, so each link keeps its own callback and object; an empty callback
        // makes the link do nothing.
        auto* row = rows.add (new Row (object, [open, object] {
            if (open)
                open (object);
        }));
        content.addAndMakeVisible (row);
        // The row pointer stays valid because the link that holds this callback lives inside that
        // row.
        row->link.onFocus = [this, row] { scrollIntoView (*row); };
    }

    // False keeps ownership here: content is a member, and the viewport must not delete it.
    viewport.setViewedComponent (&content, false);
    viewport.setScrollBarsShown (true, false);
    viewport.setWantsKeyboardFocus (false);   // the links take the focus; the list follows them
    addAndMakeVisible (viewport);
}

// Defined here because Row is complete only in this file, and deleting the rows needs the whole
// type.
InstalledObjectsList::~InstalledObjectsList() = default;

// Scrolls as little as possible and leaves a fully visible row alone. In a view 100 high at
// position 0, a row from 120 to 160 moves the position to 60.
void InstalledObjectsList::scrollIntoView (const juce::Component& row)
{
    const int top = viewport.getViewPositionY();

    if (row.getY() < top)
        viewport.setViewPosition (0, row.getY());
    else if (row.getBottom() > top + viewport.getHeight())
        viewport.setViewPosition (0, row.getBottom() - viewport.getHeight());
}

void InstalledObjectsList::resized()
{
    viewport.setBounds (getLocalBounds());
    // Decided before the width is set, so the bar and a 4 pixel gap are taken off only when the
    // rows overflow: three rows of 40 in a height of 100 would.
    const bool scrolls = rows.size() * rowHeight > getHeight();
    const int width = getWidth() - (scrolls ? viewport.getScrollBarThickness() + 4 : 0);
    content.setSize (width, rows.size() * rowHeight);

    for (int i = 0; i < rows.size(); ++i)
        rows[i]->setBounds (0, i * rowHeight, width, rowHeight - 2);
}

std::unique_ptr<juce::AccessibilityHandler> InstalledObjectsList::createAccessibilityHandler()
{
    return std::make_unique<juce::AccessibilityHandler> (*this, juce::AccessibilityRole::group);
}

int InstalledObjectsList::getNumRows() const { return rows.size(); }
// For this and the two accessors below, the index must lie from 0 to getNumRows() - 1, since the
// row is dereferenced unchecked.
juce::String InstalledObjectsList::getShownFolder (int row) const { return rows[row]->shownFolder(); }
juce::Component& InstalledObjectsList::getRow (int row) { return *rows[row]; }
FolderLink& InstalledObjectsList::getLink (int row) { return rows[row]->link; }

}   // namespace Installer
