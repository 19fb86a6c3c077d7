#include <gtest/gtest.h>

#include "UiTestAccess.h"

using Installer::WelcomeLayout;

TEST (WelcomeLayout, RowStepFollowsTheNumberOfObjectsAndTheOpenGLBox)
{
    struct Case
    {
        int objects;
        bool openGL;
        int step;
    };
    const Case cases[] = { { 1, false, 90 }, { 1, true, 90 }, { 2, true, 71 }, { 2, false, 90 }, { 3, false, 71 }, { 3, true, 71 }, { 4, false, 90 }, { 4, true, 90 } };

    for (auto c : cases)
        EXPECT_EQ (WelcomeLayout::TestAccess::usualRowStep (c.objects, c.openGL), c.step) << c.objects << " objects, OpenGL " << c.openGL;
}

TEST (WelcomeLayout, ShippedShapeKeepsItsPlaces)
{
    const auto layout = WelcomeLayout::forRows (2, true);
    EXPECT_EQ (layout.rowTop (0), 200);
    EXPECT_EQ (layout.rowTop (1), 271);
    EXPECT_EQ (layout.openGLTop(), 342);
    EXPECT_TRUE (layout.showsPaths);

    EXPECT_EQ (WelcomeLayout::forRows (1, false).rowTop (0), 200);
    EXPECT_EQ (WelcomeLayout::forRows (2, false).rowTop (1), 290);
}

// Every row, its folder line and the OpenGL box with its note stay above the licence sentence,
// and rows never touch each other, up to ten visible objects (products ship two or three); the
// choice of scope, where the build offers it, stays between the header and the first row (up to
// seven objects beside the OpenGL box).
TEST (WelcomeLayout, ManyObjectsStayAboveTheLicenceAndApart)
{
    for (int objects = 1; objects <= 10; ++objects)
    {
        for (bool openGL : { false, true })
        {
            for (bool scopeChoice : { false, true })
            {
                if (scopeChoice && openGL && objects > WelcomeLayout::mostRowsBesideScopeChoiceAndOpenGL)
                    continue;

                const auto layout = WelcomeLayout::forRows (objects, openGL, scopeChoice);
                const int lastRowBottom = layout.rowTop (objects - 1) + (layout.showsPaths ? 45 : 20);
                const int bottom = openGL ? layout.openGLTop() + 85 : lastRowBottom;

                EXPECT_LE (bottom, WelcomeLayout::licenceTop) << objects << " objects, OpenGL " << openGL << ", choice " << scopeChoice;
                EXPECT_GE (layout.step, WelcomeLayout::rowHeight + 4) << objects << " objects, OpenGL " << openGL;
                EXPECT_GE (layout.scopeChoiceTop(), 135) << "the choice or the rows would run into the header";
                EXPECT_GE (layout.rowTop (0), layout.scopeChoiceTop() + (scopeChoice ? WelcomeLayout::scopeChoiceBlock : 0))
                    << objects << " objects: the first row would run into the choice and its note";

                if (layout.showsPaths)
                    EXPECT_GE (layout.step, 45) << objects << " objects: folder lines would overlap the next row";
            }
        }
    }
}
