#include <gtest/gtest.h>

#include "PageTestSupport.h"
#include "JucePrinters.h"
#include "ui/ResultPage.h"

using namespace ZovAudio;
using namespace ZovAudio::Testing;

TEST (ResultPage, SplitsTheErrorListAtEverySemicolon)
{
    struct Case { const char* joined; juce::StringArray errors; };
    const Case cases[] = {
        { "", {} },
        { "Error installing A", { "Error installing A" } },
        { "Error installing A;Error installing B", { "Error installing A", "Error installing B" } },
        { "Error installing A;", { "Error installing A", "" } },
        { "a \"quoted\" text;b", { "a \"quoted\" text", "b" } },
    };

    for (auto& c : cases)
        EXPECT_EQ (Installer::ResultPage::splitErrors (c.joined), c.errors) << c.joined;
}

TEST (ResultPage, NoErrorsMeansDoneAndNoList)
{
    PageFixture f;
    Installer::ResultPage page (f.context);
    page.setSize (495, 630);

    EXPECT_TRUE (page.hasSucceeded());
    EXPECT_EQ (page.getErrorLog(), nullptr);
    EXPECT_EQ (page.getCloseButton().caption, "Close");
    EXPECT_FALSE (page.getCloseButton().hasShieldIcon());
    EXPECT_EQ (page.getCloseButton().getBounds(), juce::Rectangle<int> (124, 555, 246, 51));
}

TEST (ResultPage, ErrorsAreListedOneALine)
{
    PageFixture f;
    RuntimeProperties runtime;
    runtime.setTree (f.context.runtimeTree);
    runtime.setInstallationErrors ({ "Error installing Quorvex Light.vst3: no space", "Error installing Quorvex Light.aaxplugin" });

    Installer::ResultPage page (f.context);
    page.setSize (495, 630);

    EXPECT_FALSE (page.hasSucceeded());
    ASSERT_NE (page.getErrorLog(), nullptr);
    EXPECT_EQ (page.getErrorLog()->getLines(),
               juce::StringArray ({ "Error installing Quorvex Light.vst3: no space", "Error installing Quorvex Light.aaxplugin" }));
    EXPECT_EQ (page.getErrorLog()->getBounds(), juce::Rectangle<int> (55, 280, 385, 329));
}
