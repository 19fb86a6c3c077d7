#include "Typefaces.h"
#include "InstallerFonts.h"

namespace Installer
{

namespace
{
    // The faces are stored compressed (a third of the executable's own data otherwise): each is
    // inflated once, when the faces are first asked for; the typeface keeps a copy of its own.
    juce::Font makeFont (const char* packed, int packedSize)
    {
        juce::MemoryInputStream packedStream (packed, (size_t) packedSize, false);
        juce::GZIPDecompressorInputStream unpacked (packedStream);
        juce::MemoryBlock face;
        unpacked.readIntoMemoryBlock (face);
        auto typeface = juce::Typeface::createSystemTypefaceFor (face.getData(), face.getSize());
        return juce::Font (typeface).withExtraKerningFactor (0.01f);
    }

    // Dropped when JUCE shuts down, with its other shared objects: fonts held in statics would
    // outlive JUCE's font engine and be reported as leaked.
    struct Faces final : juce::DeletedAtShutdown
    {
        ~Faces() override { clearSingletonInstance(); }

        const juce::Font bold = makeFont (InstallerFonts::RobotoBold_ttf, InstallerFonts::RobotoBold_ttfSize);
        const juce::Font light = makeFont (InstallerFonts::RobotoLight_ttf, InstallerFonts::RobotoLight_ttfSize);
        const juce::Font medium = makeFont (InstallerFonts::RobotoMedium_ttf, InstallerFonts::RobotoMedium_ttfSize);
        const juce::Font regular = makeFont (InstallerFonts::RobotoRegular_ttf, InstallerFonts::RobotoRegular_ttfSize);

        JUCE_DECLARE_SINGLETON (Faces, false)
    };

    JUCE_IMPLEMENT_SINGLETON (Faces)
}

juce::Font getBoldFont() { return Faces::getInstance()->bold; }
juce::Font getLightFont() { return Faces::getInstance()->light; }
juce::Font getMediumFont() { return Faces::getInstance()->medium; }
juce::Font getRegularFont() { return Faces::getInstance()->regular; }

}   // namespace Installer
