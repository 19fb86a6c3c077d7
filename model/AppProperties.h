#pragma once

#include "InstallScope.h"
#include "ValueTreeWrapper.h"

namespace ZovAudio
{

namespace Ids
{
    const juce::Identifier AppProperties ("AppProperties");
    const juce::Identifier NextPageToShow ("NextPageToShow");
    const juce::Identifier DowngradeAllowed ("DowngradeAllowed");
    const juce::Identifier InstallScope ("InstallScope");
    const juce::Identifier ReplaceInUse ("ReplaceInUse");
}

/** The installer's persisted state: which page comes next, and whether the user agreed to
    replace a newer installed version with this older one. */
class AppProperties : public ValueTreeWrapper
{
public:
    enum PageType
    {
        Welcome = 0,
        Install = 1,
        Result = 2,
        FilesInUse = 3   // a program holds files the run would replace: Retry, Cancel or replace after a restart
    };

    AppProperties() : ValueTreeWrapper (Ids::AppProperties) {}

    PageType getNextPage() const { return (PageType) getInt (Ids::NextPageToShow); }
    void setNextPage (PageType page) { setInt (Ids::NextPageToShow, (int) page); }

    bool isDowngradeAllowed() const { return getBool (Ids::DowngradeAllowed); }
    void setDowngradeAllowed (bool allowed) { setBool (Ids::DowngradeAllowed, allowed); }

    /** For whom the saved choices install; everyone unless a choice says otherwise. */
    ZovAudio::InstallScope getInstallScope() const
    {
        return ZovAudio::installScopeFromText (getString (Ids::InstallScope)).value_or (ZovAudio::InstallScope::machine);
    }
    void setInstallScope (ZovAudio::InstallScope scope) { setString (Ids::InstallScope, ZovAudio::textOf (scope)); }

    /** Files a program holds are replaced anyway; their old copies go at the next restart. */
    bool isReplaceInUse() const { return getBool (Ids::ReplaceInUse); }
    void setReplaceInUse (bool replace) { setBool (Ids::ReplaceInUse, replace); }

    void initialiseDefaults() override { setNextPage (Welcome); }

    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property) override
    {
        if (property == Ids::NextPageToShow && onNextPageChanged)
            onNextPageChanged (getNextPage());
    }

    std::function<void (PageType)> onNextPageChanged;
};

}   // namespace ZovAudio
