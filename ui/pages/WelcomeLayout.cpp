#include "WelcomeLayout.h"

#include <algorithm>

namespace Installer
{

namespace
{
    constexpr int compactTop = 135;   // just below the header's version line
    constexpr int lastContentBottom = WelcomeLayout::licenceTop - 5;
    constexpr int rowWithPath = 45;                // the box, a gap and its folder line
    constexpr int openGLBlock = 20 + 5 + 3 * 20;   // the box and its three note lines
    constexpr int smallestStep = WelcomeLayout::rowHeight + 4;

    // The largest step that keeps the rows (and the OpenGL box) above the licence sentence.
    int largestFittingStep (int top, int rows, bool openGL)
    {
        const int room = lastContentBottom - top;

        if (openGL)
            return rows == 0 ? room : (room - openGLBlock) / rows;

        return rows <= 1 ? room : (room - rowWithPath) / (rows - 1);
    }
}

int WelcomeLayout::usualRowStep (int numObjects, bool hasOpenGLBox)
{
    return (numObjects == 3 || (numObjects == 2 && hasOpenGLBox)) ? 71 : 90;
}

WelcomeLayout WelcomeLayout::forRows (int numObjects, bool hasOpenGLBox, bool hasScopeChoice)
{
    WelcomeLayout layout;
    layout.numRows = numObjects;
    layout.step = usualRowStep (numObjects, hasOpenGLBox);
    layout.choiceBlock = hasScopeChoice ? scopeChoiceBlock : 0;

    for (int top : { firstRowTop, compactTop })
    {
        const int fitting = largestFittingStep (top + layout.choiceBlock, numObjects, hasOpenGLBox);

        if (fitting >= rowWithPath)
        {
            layout.top = top;
            layout.step = std::min (layout.step, fitting);
            return layout;
        }
    }

    // More rows than fit with their folder lines: keep the boxes apart, drop the folder lines.
    layout.top = compactTop;
    layout.step = std::max (smallestStep, largestFittingStep (compactTop + layout.choiceBlock, numObjects, hasOpenGLBox));
    layout.showsPaths = false;
    return layout;
}

}   // namespace Installer
