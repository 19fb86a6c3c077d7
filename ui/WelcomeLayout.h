#pragma once

namespace Installer
{

/** Where the welcome page puts its rows. The usual case: rows from y 200, 71 apart for three
    objects (or two with the OpenGL box), else 90 apart. When that would run into the licence
    sentence at y 465, the rows start higher and move closer so that every row stays readable. */
struct WelcomeLayout
{
    static constexpr int firstRowTop = 200;
    static constexpr int licenceTop = 465;
    static constexpr int rowHeight = 20;

    static WelcomeLayout forRows (int numObjects, bool hasOpenGLBox);

    int rowTop (int index) const     { return top + index * step; }
    int openGLTop() const            { return rowTop (numRows); }

    int numRows = 0;
    int top = firstRowTop;
    int step = 90;
    bool showsPaths = true;    // room for the folder line under each row

    /** How the tests reach the usual row step: defined in tests/UiTestAccess.h. */
    struct TestAccess;

private:
    /** The row step of the usual layout. */
    static int usualRowStep (int numObjects, bool hasOpenGLBox);
};

} // namespace Installer
