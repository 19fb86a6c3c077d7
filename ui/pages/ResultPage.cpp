#include "ResultPage.h"
#include "../Colours.h"
#include "../Typefaces.h"
#include "BinaryData.h"

namespace Installer
{

juce::StringArray ResultPage::splitErrors (const juce::String& joined)
{
    juce::StringArray errors;
    errors.addTokens (joined, ";", {});
    return errors;
}

ResultPage::ResultPage (const PageContext& pageContext)
    : Page (pageContext, AppProperties::Result)
{
    const auto errors = splitErrors (runtimeProperties.getString (ZovAudio::Ids::InstallationErrors));
    succeeded = errors.isEmpty();

    if (succeeded)
    {
        resultIcon = juce::Drawable::createFromImageData (BinaryData::Icon_check_svg, (size_t) BinaryData::Icon_check_svgSize);

        if (runtimeProperties.isRestartNeeded())
            restartLine = RuntimeProperties::restartToCompleteText;

        if (auto installed = runtimeProperties.getInstalledObjects(); ! installed.empty())
        {
            auto show = context.answers.showInFolder;
            installedList = std::make_unique<InstalledObjectsList> (installed, [show] (const ZovAudio::InstalledObject& object) {
                if (show)
                    show (object.folder, object.item);
            });
            addAndMakeVisible (*installedList);
        }
    }
    else
    {
        resultIcon = juce::Drawable::createFromImageData (BinaryData::Icon_erroroutline_svg,
                                                          (size_t) BinaryData::Icon_erroroutline_svgSize);
        errorLog = std::make_unique<ScrollingLog>();
        errorLog->setTitle ("Errors");
        addAndMakeVisible (*errorLog);

        for (auto& error : errors)
            errorLog->addLine (error);
    }

    addAndMakeVisible (closeButton);
    closeButton.setCaption ("Close");
    closeButton.removeShieldIcon();

    setTitle (succeeded ? juce::String ("Done!")
                        : "Installation finished with errors: " + juce::String (errors.size()));
    closeButton.onClick = [] { juce::JUCEApplicationBase::quit(); };
}

void ResultPage::resized()
{
    Page::resized();

    const int w = getWidth();
    const int c = w / 2;
    closeButton.setBounds (c - 123, 555, 246, 51);
    doneBounds = juce::Rectangle<float> ((float) (w - 110), 21.0f).withCentre ({ (float) c, 175.0f });
    iconBounds = juce::Rectangle<float> (95.0f, 95.0f).withCentre ({ (float) c, 250.0f });
    restartBounds = juce::Rectangle<float> (55.0f, 320.0f, (float) (w - 110), 60.0f);

    // The list starts below the error mark (it reaches y 298) and ends 10 px above Close, so
    // no error hides behind either; a longer one scrolls.
    const int listTop = 305;

    if (errorLog != nullptr)
        errorLog->setBounds (55, listTop, w - 110, 555 - 10 - listTop);

    // Below the restart note when there is one; six objects fit without scrolling otherwise.
    if (installedList != nullptr)
    {
        const int top = restartLine.isEmpty() ? listTop : (int) restartBounds.getBottom() + 5;
        installedList->setBounds (55, top, w - 110, 555 - 10 - top);
    }
}

void ResultPage::paint (juce::Graphics& g)
{
    Page::paint (g);

    if (succeeded)
    {
        g.setColour (Colours::headerText);
        g.setFont (getBoldFont().withHeight (doneBounds.getHeight()));
        g.drawText ("Done!", doneBounds, juce::Justification::centred, true);
    }

    if (restartLine.isNotEmpty())
    {
        g.setColour (Colours::textWhite);
        g.setFont (getMediumFont().withHeight (17.0f));
        g.drawFittedText (restartLine, restartBounds.toNearestInt(), juce::Justification::centredTop, 3, 1.0f);
    }

    if (resultIcon != nullptr && iconBounds.getWidth() > 2.0f)
        resultIcon->drawWithin (g, iconBounds, juce::RectanglePlacement::centred, 1.0f);
}

}   // namespace Installer
