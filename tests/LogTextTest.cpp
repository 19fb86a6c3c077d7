#include <gtest/gtest.h>

#include "UiTestAccess.h"

using Installer::LogText;

namespace
{
void paintOnce (LogText& log)
{
    juce::Image image (juce::Image::ARGB, log.getWidth(), log.getHeight(), true);
    juce::Graphics g (image);
    log.paint (g);
}

// A line of about the given multiple of the space a box of this width has for text.
juce::String lineOfWidth (float multiple, int boxWidth)
{
    const auto font = LogText::TestAccess::lineFont();
    juce::String line;

    while (font.getStringWidthFloat (line) < multiple * (float) (boxWidth - 14))
        line << "word ";

    return line;
}
}

TEST (LogText, KeepsTheNewestLinesThatFitWhenPainted)
{
    struct Case
    {
        int height;
        int kept;
    };

    for (auto c : { Case { 329, 16 }, Case { 20, 1 }, Case { 39, 1 }, Case { 40, 2 }, Case { 19, 0 } })
    {
        LogText log;
        log.setSize (385, c.height);

        for (int i = 1; i <= 17; ++i)
            log.addLine ("line " + juce::String (i));

        EXPECT_EQ (log.getLines().size(), 17) << "lines are kept until the box is painted";
        paintOnce (log);
        ASSERT_EQ (log.getLines().size(), c.kept) << "height " << c.height;

        if (c.kept > 0)
            EXPECT_EQ (log.getLines()[c.kept - 1], "line 17");
    }
}

TEST (LogText, EmptyLinesCountAsLines)
{
    LogText log;
    log.setSize (385, 60);
    log.addLine ("a");
    log.addLine ({});
    log.addLine ({});
    log.addLine ("b");
    paintOnce (log);
    EXPECT_EQ (log.getLines(), juce::StringArray ({ "", "", "b" }));
}

TEST (LogText, AWrappedLinePushesTheNextDownByARowPerWholeWidth)
{
    const auto font = LogText::TestAccess::lineFont();
    const int width = 385;

    EXPECT_EQ (LogText::TestAccess::advanceAfter ("short", font, width), 20);
    EXPECT_EQ (LogText::TestAccess::advanceAfter (lineOfWidth (1.5f, width), font, width), 40);
    EXPECT_EQ (LogText::TestAccess::advanceAfter (lineOfWidth (2.2f, width), font, width), 60);

    // Two lines of one and a half widths each: the second baseline is at 18 + 40 = 58.
    const int secondBaseline = 18 + LogText::TestAccess::advanceAfter (lineOfWidth (1.5f, width), font, width);
    EXPECT_EQ (secondBaseline, 58);

    // An error text with line breaks takes a row per part, so the next entry starts below it.
    EXPECT_EQ (LogText::TestAccess::advanceAfter ("Error installing C:/X.\nMake sure...\nSystem message: full", font, width), 60);
    EXPECT_EQ (LogText::TestAccess::advanceAfter ({}, font, width), 20);
}

TEST (LogText, WrappedTextIsDrawnOnTheRowsItTakes)
{
    // Ink below the first row shows the wrap; a short line leaves that row empty.
    auto inkInRow = [] (const juce::String& line, int row) {
        LogText log;
        log.setSize (385, 100);
        log.addLine (line);
        juce::Image image (juce::Image::ARGB, 385, 100, true);
        {
            juce::Graphics g (image);
            log.paint (g);
        }
        const auto background = image.getPixelAt (2, 90);
        for (int y = row * 20 + 8; y < row * 20 + 20; ++y)
            for (int x = 7; x < 378; ++x)
                if (image.getPixelAt (x, y) != background)
                    return true;
        return false;
    };

    EXPECT_FALSE (inkInRow ("short line", 1));
    EXPECT_TRUE (inkInRow (lineOfWidth (1.5f, 385), 1));
}
