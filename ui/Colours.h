/*
 * Colours shared by the controls, written as 0xAARRGGBB: the first byte is the opacity.
 */
#pragma once

#include <juce_graphics/juce_graphics.h>

namespace Installer::Colours
{

const juce::Colour headerText { 0xFFFDFEFE };
const juce::Colour actionBlue { 0xFF0B53F6 };
const juce::Colour disabledGrey { 0xFFD3D3D3 };
const juce::Colour textWhite { 0xFFFDFEFE };
const juce::Colour pathGrey { 0xFF808080 };
const juce::Colour logBackground { 0xFF4C586E };
// Alpha 0x80 is 128 of 255, so about half of what lies behind shows through.
const juce::Colour logText { 0x80FFFFFF };
const juce::Colour pathText { 0xDDB4B5B5 };
const juce::Colour notice { 0xFFFFB4AB };

}   // namespace Installer::Colours
