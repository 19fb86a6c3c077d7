// JUCE treats X11 as an application would only when it believes an application runs: then it
// turns on Xlib's thread support and an error handler that shrugs off harmless errors. Without
// that, the first such error on a bare X server (one without a desktop's atoms) ends the whole
// process, and OpenGL's render thread races the message thread. The test process stands in for
// an application from before main() on, so that windows in tests live as they do in the product.
#include <juce_events/juce_events.h>

namespace
{
juce::JUCEApplicationBase* noApplication() { return nullptr; }   // never asked: tests have their own main

const bool standsInForAnApplication = [] {
    juce::JUCEApplicationBase::createInstance = noApplication;
    return true;
}();
}
