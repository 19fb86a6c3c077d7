#pragma once

#include "InstallScope.h"
#include "InstalledObject.h"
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
    const juce::Identifier ObjectSizes ("ObjectSizes");
    const juce::Identifier FilesInUse ("FilesInUse");
    const juce::Identifier KeepChoices ("KeepChoices");
    const juce::Identifier RestartNeeded ("RestartNeeded");
    const juce::Identifier InstalledObjects ("InstalledObjects");
    const juce::Identifier NativeMachine ("NativeMachine");
    const juce::Identifier InstalledInScopes ("InstalledInScopes");
    const juce::Identifier Scope ("Scope");
    const juce::Identifier scopeName ("name");
    const juce::Identifier version ("version");
    const juce::Identifier folder ("folder");
    const juce::Identifier item ("item");
    const juce::Identifier Item ("Item");
    const juce::Identifier object ("object");
    const juce::Identifier itemValue ("value");
}

/** What is installed in one scope: its version ("" when none) and the folders its objects went
    to, by object name. */
struct InstalledInScope
{
    juce::String version;
    juce::StringPairArray previousFolders;
};

/** The installer's in-memory state shared between the application, the worker and the pages. */
class RuntimeProperties : public ValueTreeWrapper
{
public:
    RuntimeProperties() : ValueTreeWrapper (Ids::RuntimeProperties) {}

    bool getAdminPermissions() const { return getBool (Ids::AdminPermissions); }
    juce::String getLastLogMessage() const { return getString (Ids::LastLogMessage); }

    /** Why the copy with administrator rights could not be started; "" when nothing failed. */
    juce::String getRelaunchError() const { return getString (Ids::RelaunchError); }

    /** The version of the product installed on this machine; "" when none is. */
    juce::String getInstalledVersion() const { return getString (Ids::InstalledVersion); }
    void setInstalledVersion (const juce::String& version) { setString (Ids::InstalledVersion, version); }

    /** The folders the objects went to last time, by object name. */
    juce::StringPairArray getPreviousFolders() const { return getByObject (Ids::PreviousFolders); }
    void setPreviousFolders (const juce::StringPairArray& folders) { setByObject (Ids::PreviousFolders, folders); }

    /** A build that offers both scopes: the welcome page lets the user choose, and shows what is
        installed in the scope chosen. Set for both scopes or for none. */
    bool offersScopeChoice() const { return getTree().getChildWithName (Ids::InstalledInScopes).isValid(); }

    InstalledInScope getInstalledIn (InstallScope scope) const
    {
        auto entry = getTree().getChildWithName (Ids::InstalledInScopes).getChildWithProperty (Ids::scopeName, textOf (scope));
        return { entry[Ids::version].toString(), readItems (entry) };
    }

    void setInstalledIn (InstallScope scope, const InstalledInScope& installed)
    {
        auto scopes = getTree().getOrCreateChildWithName (Ids::InstalledInScopes, nullptr);
        scopes.removeChild (scopes.getChildWithProperty (Ids::scopeName, textOf (scope)), nullptr);
        juce::ValueTree entry (Ids::Scope, { { Ids::scopeName, textOf (scope) }, { Ids::version, installed.version } });
        appendItems (entry, installed.previousFolders);
        scopes.appendChild (entry, nullptr);
    }

    /** What installing each object writes, in bytes, by object name. */
    juce::StringPairArray getObjectSizes() const { return getByObject (Ids::ObjectSizes); }
    void setObjectSizes (const juce::StringPairArray& sizes) { setByObject (Ids::ObjectSizes, sizes); }

    /** What the page of files in use says, one file and its programs a line. Set anew on every
        check, so the page hears of a check that found the same files again. */
    juce::StringArray getFilesInUse() const { return juce::StringArray::fromLines (getString (Ids::FilesInUse)); }
    void setFilesInUse (const juce::StringArray& messages)
    {
        setString (Ids::FilesInUse, {});
        setString (Ids::FilesInUse, messages.joinIntoString ("\n"));
    }

    /** The welcome page shows the choices saved for the installation rather than the defaults:
        the user went back to it from the page of files in use. */
    bool keepsChoices() const { return getBool (Ids::KeepChoices); }
    void setKeepChoices (bool keep) { setBool (Ids::KeepChoices, keep); }

    /** The last line of a run that replaced files in use, in the log and on the result page. */
    static constexpr const char* restartToCompleteText = "Restart the computer to complete the installation: the old copies of the files in use are removed then.";

    /** The installation replaced files in use: their old copies go when the computer restarts. */
    bool isRestartNeeded() const { return getBool (Ids::RestartNeeded); }
    void setRestartNeeded (bool needed) { setBool (Ids::RestartNeeded, needed); }

    /** The machine's architecture ("x64", "arm64"): objects for other machines are not offered. */
    juce::String getNativeMachine() const { return getString (Ids::NativeMachine); }
    void setNativeMachine (const juce::String& machine) { setString (Ids::NativeMachine, machine); }

    /** Where each object of a finished installation is, in the order installed. */
    std::vector<InstalledObject> getInstalledObjects() const
    {
        std::vector<InstalledObject> objects;

        for (const auto& entry : getTree().getChildWithName (Ids::InstalledObjects))
            objects.push_back ({ entry[Ids::object].toString(), entry[Ids::folder].toString(), entry[Ids::item].toString() });

        return objects;
    }

    void setInstalledObjects (const std::vector<InstalledObject>& objects)
    {
        tree.removeChild (tree.getChildWithName (Ids::InstalledObjects), nullptr);
        juce::ValueTree list (Ids::InstalledObjects);

        for (auto& o : objects)
            list.appendChild (juce::ValueTree (Ids::Item, { { Ids::object, o.name }, { Ids::folder, o.folder }, { Ids::item, o.item } }), nullptr);

        tree.appendChild (list, nullptr);
    }

    /** Flips ChangePage; every call therefore notifies the other views. */
    void toggleChangePage() { setBool (Ids::ChangePage, ! getBool (Ids::ChangePage)); }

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
        else if (property == Ids::FilesInUse)
        {
            if (onFilesInUseChanged && getString (Ids::FilesInUse).isNotEmpty())
                onFilesInUseChanged (getFilesInUse());
        }
    }

    std::function<void (bool)> onAdminPermissionsChanged;
    std::function<void()> onChangePage;
    std::function<void (const juce::String&)> onLastLogMessage;
    std::function<void (const juce::String&)> onRelaunchErrorChanged;
    std::function<void (const juce::StringArray&)> onFilesInUseChanged;

private:
    // A child list of one value per object: <LIST><Item object="..." value="..."/>...</LIST>.
    juce::StringPairArray getByObject (const juce::Identifier& list) const { return readItems (getTree().getChildWithName (list)); }

    static juce::StringPairArray readItems (const juce::ValueTree& items)
    {
        juce::StringPairArray values;

        for (const auto& item : items)
            values.set (item[Ids::object].toString(), item[Ids::itemValue].toString());

        return values;
    }

    void setByObject (const juce::Identifier& list, const juce::StringPairArray& values)
    {
        tree.removeChild (tree.getChildWithName (list), nullptr);
        juce::ValueTree items (list);
        appendItems (items, values);
        tree.appendChild (items, nullptr);
    }

    static void appendItems (juce::ValueTree& items, const juce::StringPairArray& values)
    {
        for (auto& name : values.getAllKeys())
            items.appendChild (juce::ValueTree (Ids::Item, { { Ids::object, name }, { Ids::itemValue, values[name] } }), nullptr);
    }
};

}   // namespace ZovAudio
