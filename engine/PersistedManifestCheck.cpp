/*
 * Compares the saved manifest with the embedded one and returns the first difference as a failure
 * text. The header attributes are checked first, then both object lists are walked in step: one
 * index into the embedded list moves only forward, so the order must match and one embedded object
 * can stand for at most one saved object. Optional embedded objects may be stepped over, required
 * ones may not.
 */
#include "PersistedManifestCheck.h"
#include "../model/InstallFolderCheck.h"
#include "../model/ManifestProperties.h"

namespace ZovAudio
{

namespace
{
    // A missing attribute is a void var and reads as false, so an object without
    // `installationOptional` counts as required, and one without `allowUserPath` keeps its
    // embedded folder.
    bool readBool (const juce::ValueTree& object, const juce::Identifier& name)
    {
        return object.getProperty (name);
    }

    // Property-by-property equality, except the attributes named in `allowedToDiffer`.
    bool samePropertiesExcept (const juce::ValueTree& a, const juce::ValueTree& b,
                               const juce::Array<juce::Identifier>& allowedToDiffer)
    {
        // Looks in one direction only, from x to y. Values are compared as text, so a number and
        // the same number read back as a string are equal.
        auto sameOn = [&] (const juce::ValueTree& x, const juce::ValueTree& y) {
            for (int i = 0; i < x.getNumProperties(); ++i)
            {
                auto name = x.getPropertyName (i);

                if (! allowedToDiffer.contains (name)
                    && (! y.hasProperty (name) || x[name].toString() != y[name].toString()))
                    return false;
            }

            return true;
        };

        // Both directions are needed: with the first alone, an attribute that only b has would go
        // unnoticed.
        return sameOn (a, b) && sameOn (b, a);
    }

    bool isUserChoiceOf (const juce::ValueTree& persistedObject, const juce::ValueTree& embeddedObject)
    {
        if (persistedObject.getType() != embeddedObject.getType() || persistedObject.getNumChildren() != 0)
            return false;

        juce::Array<juce::Identifier> mayDiffer;

        if (readBool (embeddedObject, Ids::allowUserPath))
            mayDiffer.add (Ids::defaultInstallPath);

        return samePropertiesExcept (persistedObject, embeddedObject, mayDiffer);
    }

    juce::String describe (const juce::ValueTree& object)
    {
        return "\"" + object[Ids::objectPath].toString() + "\"";
    }
}

juce::Result checkPersistedManifest (const juce::ValueTree& persisted, const juce::ValueTree& embedded)
{
    if (! persisted.hasType (Ids::Manifest) || ! embedded.hasType (Ids::Manifest))
        return juce::Result::fail ("the saved installation data holds no manifest");

    if (! samePropertiesExcept (persisted, embedded, {}))
        return juce::Result::fail ("the product details differ from the installer's own");

    auto persistedObjects = persisted.getChildWithName (Ids::Objects);
    auto embeddedObjects = embedded.getChildWithName (Ids::Objects);
    int next = 0;   // the next embedded object a persisted one may stand for

    for (auto object : persistedObjects)
    {
        // The folder is spliced into the uninstaller script and written to with administrator
        // rights: whoever chose it, it must be a plain local path.
        auto folder = checkInstallFolder (object[Ids::defaultInstallPath].toString());

        if (folder.failed())
            return juce::Result::fail ("the object " + describe (object) + ": " + folder.getErrorMessage());

        // With embedded A (required), B (optional), C (required), saved A, C passes: A takes index
        // 0, B is stepped over, C takes index 2. Saved C, A fails at once, as C meets the required
        // A first.
        for (;; ++next)
        {
            if (next >= embeddedObjects.getNumChildren())
                return juce::Result::fail ("the object " + describe (object) + " is not one this installer offers as saved");

            auto candidate = embeddedObjects.getChild (next);

            if (isUserChoiceOf (object, candidate))
            {
                // Moves past the match, so a second copy of the same saved object has to match a
                // later embedded one.
                ++next;
                break;
            }

            if (! readBool (candidate, Ids::installationOptional))
                return juce::Result::fail ("the required object " + describe (candidate) + " is missing or changed");
        }
    }

    // What the saved list never reached must be optional too; an empty saved list passes only when
    // every embedded object is.
    for (; next < embeddedObjects.getNumChildren(); ++next)
        if (! readBool (embeddedObjects.getChild (next), Ids::installationOptional))
            return juce::Result::fail ("the required object " + describe (embeddedObjects.getChild (next)) + " is missing");

    return juce::Result::ok();
}

}   // namespace ZovAudio
