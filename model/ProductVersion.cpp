#include "ProductVersion.h"

namespace ZovAudio
{

namespace
{
    std::optional<juce::Array<juce::int64>> numbersOf (const juce::String& version)
    {
        auto parts = juce::StringArray::fromTokens (version.trim(), ".", {});
        juce::Array<juce::int64> numbers;

        for (auto& part : parts)
        {
            if (part.isEmpty() || part.length() > 12 || ! part.containsOnly ("0123456789"))
                return std::nullopt;

            numbers.add (part.getLargeIntValue());
        }

        if (numbers.isEmpty())
            return std::nullopt;

        return numbers;
    }
}

std::optional<int> compareVersions (const juce::String& a, const juce::String& b)
{
    auto first = numbersOf (a), second = numbersOf (b);

    if (! first.has_value() || ! second.has_value())
        return a.trim() == b.trim() ? std::optional<int> (0) : std::nullopt;

    for (int i = 0; i < juce::jmax (first->size(), second->size()); ++i)
    {
        // getUnchecked past the end would be wrong: a missing part counts as 0.
        auto x = (*first)[i], y = (*second)[i];

        if (x != y)
            return x < y ? -1 : 1;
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
