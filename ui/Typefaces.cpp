#include "Typefaces.h"
#include "InstallerFonts.h"

namespace Installer
{

namespace
{
    juce::Font makeFont (const char* data, int size)
    {
        auto typeface = juce::Typeface::createSystemTypefaceFor (data, (size_t) size);
        return juce::Font (typeface).withExtraKerningFactor (0.01f);
    }
}

const juce::Font& getBoldFont()
{
    static const auto font = makeFont (InstallerFonts::RobotoBold_ttf, InstallerFonts::RobotoBold_ttfSize);
    return font;
}

const juce::Font& getLightFont()
{
    static const auto font = makeFont (InstallerFonts::RobotoLight_ttf, InstallerFonts::RobotoLight_ttfSize);
    return font;
}

const juce::Font& getMediumFont()
{
    static const auto font = makeFont (InstallerFonts::RobotoMedium_ttf, InstallerFonts::RobotoMedium_ttfSize);
    return font;
}

const juce::Font& getRegularFont()
{
    static const auto font = makeFont (InstallerFonts::RobotoRegular_ttf, InstallerFonts::RobotoRegular_ttfSize);
    return font;
}

} // namespace Installer
