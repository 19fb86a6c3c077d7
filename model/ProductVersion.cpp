#include "ProductVersion.h"

namespace ZovAudio
{

namespace
{
    /** The parts of a dot-separated version of numbers, each as its digits without leading zeros
        ("0" for zero), or nothing for a version that is not such. The digits stay text, so a part
        of any length compares as the number it is. */
    std::optional<juce::StringArray> numbersOf (const juce::String& version)
    {
        auto parts = juce::StringArray::fromTokens (version.trim(), ".", {});

        for (auto& part : parts)
        {
            if (part.isEmpty() || ! part.containsOnly ("0123456789"))
                return std::nullopt;

            part = part.trimCharactersAtStart ("0");

            if (part.isEmpty())
                part = "0";
        }

        if (parts.isEmpty())
            return std::nullopt;

        return parts;
    }

    /** -1, 0 or 1 as the number `x` is below, equal to or above `y`, both digits without leading zeros. */
    int compareNumbers (const juce::String& x, const juce::String& y)
    {
        if (x.length() != y.length())
            return x.length() < y.length() ? -1 : 1;

        // The same number of digits: the text orders as the number does.
        return juce::jlimit (-1, 1, x.compare (y));
    }
}

std::optional<int> compareVersions (const juce::String& a, const juce::String& b)
{
    auto first = numbersOf (a), second = numbersOf (b);

    if (! first.has_value() || ! second.has_value())
        return a.trim() == b.trim() ? std::optional<int> (0) : std::nullopt;

    for (int i = 0; i < juce::jmax (first->size(), second->size()); ++i)
    {
        // A missing part counts as 0.
        auto x = i < first->size() ? (*first)[i] : juce::String ("0");
        auto y = i < second->size() ? (*second)[i] : juce::String ("0");

        if (auto order = compareNumbers (x, y); order != 0)
            return order;
    }

    return 0;
}

InstallKind installKindFor (const juce::String& installed, const juce::String& offered)
{
    if (installed.trim().isEmpty())
        return InstallKind::firstInstall;

    auto order = compareVersions (installed, offered);

    if (! order.has_value())
        return InstallKind::replacement;

    return *order < 0 ? InstallKind::update : *order == 0 ? InstallKind::repair
                                                          : InstallKind::downgrade;
}

juce::String describeInstall (const juce::String& appName, const juce::String& installed, const juce::String& offered)
{
    auto isInstalled = appName + " " + installed + " is installed";

    switch (installKindFor (installed, offered))
    {
        case InstallKind::firstInstall: return "INSTALL installs " + appName + " " + offered + ".";
        case InstallKind::update: return isInstalled + ": INSTALL updates it to " + offered + ".";
        case InstallKind::repair: return isInstalled + ": INSTALL repairs it.";
        case InstallKind::downgrade: return isInstalled + ". This installer has the older " + offered + ".";
        case InstallKind::replacement: return isInstalled + ": INSTALL replaces it with " + offered + ".";
    }

    return {};
}

}   // namespace ZovAudio
