#include "InstallPlan.h"
#include "../model/PathPlaceholders.h"
#include "PayloadExtraction.h"
#include "PersistedManifestCheck.h"
#include "ZipEntryWriter.h"
#include "../platform/Platform.h"
#include "../model/AppProperties.h"

namespace ZovAudio
{

InstallPlan InstallPlan::fromSavedChoices (const juce::ValueTree& persistedTree)
{
    const juce::ScopedLock sl (getManifestLock());
    InstallPlan plan;

    ManifestProperties chosen (false);
    chosen.setTree (persistedTree);
    plan.appName = chosen.getAppName();
    plan.appVersion = chosen.getAppVersion();
    plan.appUuid = chosen.getAppUuid();
    plan.companyName = chosen.getCompanyName();
    plan.webLink = chosen.getWebLink();
    plan.objects = chosen.getObjects();

    auto embedded = ManifestProperties::parse (ManifestProperties::getEmbeddedText());
    plan.trusted = checkPersistedManifest (chosen.getTree(), embedded);

    ManifestProperties product (false);
    product.setTree (embedded);

    for (auto& object : product.getObjects())
        plan.productObjects.add (object.objectName);

    AppProperties state;
    state.setTree (persistedTree);
    plan.downgradeAllowed = state.isDowngradeAllowed();
    plan.replaceInUse = state.isReplaceInUse();
    return plan;
}

juce::File folderOf (const ManifestObject& object)
{
    auto folder = object.defaultInstallPath;
    resolvePathPlaceholders (folder);
    return folder.isEmpty() ? juce::File() : Platform::get().fileForPath (folder);
}

juce::File targetOf (const ManifestObject& object)
{
    return childForEntry (folderOf (object), entryNameForObjectPath (object.objectPath));
}

}   // namespace ZovAudio
