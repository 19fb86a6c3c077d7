#include "InstallPlan.h"
#include "PersistedManifestCheck.h"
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

}   // namespace ZovAudio
