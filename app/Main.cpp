/*
 * Expands to the program's entry point, which creates and runs AppInstaller.
 */
#include "AppInstaller.h"

START_JUCE_APPLICATION (ZovAudio::AppInstaller)
