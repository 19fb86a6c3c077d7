#pragma once

#include "ValueTreeWrapper.h"

namespace ZovAudio
{

namespace Ids
{
    const juce::Identifier RuntimeProperties ("RuntimeProperties");
    const juce::Identifier AdminPermissions ("AdminPermissions");
    const juce::Identifier ChangePage ("ChangePage");
    const juce::Identifier LastLogMessage ("LastLogMessage");
    const juce::Identifier InstallationErrors ("InstallationErrors");
    const juce::Identifier RunningHeadless ("RunningHeadless");
    const juce::Identifier RelaunchError ("RelaunchError");
    const juce::Identifier InstalledVersion ("InstalledVersion");
    const juce::Identifier PreviousFolders ("PreviousFolders");
    const juce::Identifier Folder ("Folder");
    const juce::Identifier object ("object");
    const juce::Identifier path ("path");
}

/** The installer's in-memory state shared between the application, the worker and the pages. */
class RuntimeProperties : public ValueTreeWrapper
{
public:
    RuntimeProperties() : ValueTreeWrapper (Ids::RuntimeProperties) {}

    bool getAdminPermissions() const          { return getBool (Ids::AdminPermissions); }
    juce::String getLastLogMessage() const    { return getString (Ids::LastLogMessage); }

    /** Why the copy with administrator rights could not be started; "" when nothing failed. */
    juce::String getRelaunchError() const     { return getString (Ids::RelaunchError); }

    /** The version of the product installed on this machine; "" when none is. */
    juce::String getInstalledVersion() const { return getString (Ids::InstalledVersion); }
    void setInstalledVersion (const juce::String& version) { setString (Ids::InstalledVersion, version); }

    /** The folders the objects went to last time, by object name. */
    juce::StringPairArray getPreviousFolders() const
    {
        juce::StringPairArray folders;

        for (const auto& folder : getTree().getChildWithName (Ids::PreviousFolders))
            folders.set (folder[Ids::object].toString(), folder[Ids::path].toString());

        return folders;
    }

    void setPreviousFolders (const juce::StringPairArray& folders)
    {
        auto tree = getTree();
        tree.removeChild (tree.getChildWithName (Ids::PreviousFolders), nullptr);
        juce::ValueTree list (Ids::PreviousFolders);

        for (auto& name : folders.getAllKeys())
            list.appendChild (juce::ValueTree (Ids::Folder, { { Ids::object, name }, { Ids::path, folders[name] } }), nullptr);

        tree.appendChild (list, nullptr);
    }

    /** Flips ChangePage; every call therefore notifies the other views. */
    void toggleChangePage()                   { setBool (Ids::ChangePage, ! getBool (Ids::ChangePage)); }

    void setInstallationErrors (const juce::StringArray& errors)
    {
        setString (Ids::InstallationErrors, errors.joinIntoString (";"));
    }

    void initialiseDefaults() override
    {
        setBool (Ids::AdminPermissions, false);
        toggleChangePage();
        setInstallationErrors ({});
        setBool (Ids::RunningHeadless, false);
    }

    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property) override
    {
        if (property == Ids::AdminPermissions)
        {
            if (onAdminPermissionsChanged)
                onAdminPermissionsChanged (getAdminPermissions());
        }
        else if (property == Ids::ChangePage)
        {
            if (onChangePage)
                onChangePage();
        }
        else if (property == Ids::LastLogMessage)
        {
            if (onLastLogMessage)
                onLastLogMessage (getLastLogMessage());
        }
        else if (property == Ids::RelaunchError)
        {
            if (onRelaunchErrorChanged)
                onRelaunchErrorChanged (getRelaunchError());
        }
    }

    std::function<void (bool)> onAdminPermissionsChanged;
    std::function<void()> onChangePage;
    std::function<void (const juce::String&)> onLastLogMessage;
    std::function<void (const juce::String&)> onRelaunchErrorChanged;
};

} // namespace ZovAudio
