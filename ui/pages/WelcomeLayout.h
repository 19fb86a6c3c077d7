#pragma once

namespace Installer
{

/** Where the welcome page puts its rows. The usual case: rows from y 200, 71 apart for three
    objects (or two with the OpenGL box), else 90 apart. When that would run into the licence
    sentence at y 465, the rows start higher and move closer so that every row stays readable.
    A build that lets the user choose for whom to install puts that choice, with its note,
    above the rows; beside the OpenGL box that leaves room for seven rows at most. */
struct WelcomeLayout
{
    static constexpr int firstRowTop = 200;
    static constexpr int licenceTop = 465;
    static constexpr int rowHeight = 20;
    static constexpr int noteLineHeight = 15;
    static constexpr int scopeChoiceBlock = rowHeight + 4 + 2 * noteLineHeight + 10;   // the choice, two note lines, a gap
    static constexpr int mostRowsBesideScopeChoiceAndOpenGL = 7;

    static WelcomeLayout forRows (int numObjects, bool hasOpenGLBox, bool hasScopeChoice = false);

    int scopeChoiceTop() const { return top; }
    int rowTop (int index) const { return top + choiceBlock + index * step; }
    int openGLTop() const { return rowTop (numRows); }

    int numRows = 0;
    int top = firstRowTop;   // of the rows, or of the choice above them
    int choiceBlock = 0;     // what the choice of scope takes above the rows
    int step = 90;
    bool showsPaths = true;   // room for the folder line under each row

    /** How the tests reach the usual row step: defined in tests/UiTestAccess.h. */
    struct TestAccess;

private:
    /** The row step of the usual layout. */
    static int usualRowStep (int numObjects, bool hasOpenGLBox);
};

}   // namespace Installer
