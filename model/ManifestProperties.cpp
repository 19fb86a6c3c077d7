/*
 * Turns manifest XML into a ValueTree and answers questions about it. The text goes through parse
 * and treeFromXml, which make each element a tree node and keep its attributes as text properties;
 * the constructor attaches the result. Reads then turn those texts into strings and flags, while
 * the two changing methods write to the attached tree itself. Work on the object list happens
 * under one lock shared by the whole process.
 */
#include "ManifestProperties.h"
#include "BinaryData.h"

#include <iostream>

namespace ZovAudio
{

juce::CriticalSection& getManifestLock()
{
    // A function-local static is built on first use, so even a manifest made during static
    // initialisation finds the lock ready.
    static juce::CriticalSection lock;
    return lock;
}

namespace
{
    juce::ValueTree treeFromXml (const juce::XmlElement& element)
    {
        juce::ValueTree t (element.getTagName());

        for (int i = 0; i < element.getNumAttributes(); ++i)
            t.setProperty (element.getAttributeName (i), element.getAttributeValue (i), nullptr);

        // Only elements become trees: text between them (other than white space) has no place.
        for (auto* child : element.getChildIterator())
            if (! child->isTextElement())
                t.appendChild (treeFromXml (*child), nullptr);

        return t;
    }

    // An invalid tree has no properties and reads false, which hasOpenGLOption and
    // getOpenGLDefault rely on when the manifest has no such option.
    bool readBool (const juce::ValueTree& object, const juce::Identifier& name)
    {
        return object.getProperty (name);   // "1"/"true" read true; "0"/"false"/missing false
    }

    // Tests a child, then everything below it, before the next sibling; `parent` itself is not
    // tested. An invalid tree means no match.
    juce::ValueTree depthFirstFind (const juce::ValueTree& parent, const juce::Identifier& type)
    {
        for (auto child : parent)
        {
            if (child.hasType (type))
                return child;

            if (auto found = depthFirstFind (child, type); found.isValid())
                return found;
        }

        return {};
    }
}

juce::String ManifestProperties::getEmbeddedText()
{
    return juce::String::fromUTF8 (BinaryData::Manifest_xml, BinaryData::Manifest_xmlSize);
}

juce::ValueTree ManifestProperties::parse (const juce::String& xmlText)
{
    // Malformed XML gives a null pointer and so the invalid tree below. A well-formed document
    // with another root still comes back valid, which is why the constructor tests the type.
    if (auto xml = juce::XmlDocument::parse (xmlText))
        return treeFromXml (*xml);

    return {};
}

ManifestProperties::ManifestProperties (bool loadEmbedded, ManifestEcho echo)
    : ValueTreeWrapper (Ids::Manifest)
{
    const juce::ScopedLock sl (getManifestLock());

    if (loadEmbedded)
    {
        auto text = getEmbeddedText();

        if (echo == ManifestEcho::toStandardOutput)
            std::cout << text << std::endl;

        // Only a document whose root is a manifest is attached; anything else leaves the view empty.
        if (auto parsed = parse (text); parsed.hasType (Ids::Manifest))
            setTree (parsed);
    }
}

juce::Array<ManifestObject> ManifestProperties::getObjects() const
{
    const juce::ScopedLock sl (getManifestLock());
    juce::Array<ManifestObject> result;

    for (auto object : tree.getChildWithName (Ids::Objects))
    {
        // Filled with plain values, so the caller may use the result after the lock is released. A
        // missing text attribute reads as "", and without an Objects child the array stays empty.
        ManifestObject o;
        o.objectName = object[Ids::objectName].toString();
        o.objectPath = object[Ids::objectPath].toString();
        o.isMainApplication = readBool (object, Ids::isMainApplication);
        o.isUninstaller = readBool (object, Ids::isUninstaller);
        o.visible = readBool (object, Ids::visible);
        o.allowUserPath = readBool (object, Ids::allowUserPath);
        o.installationOptional = readBool (object, Ids::installationOptional);
        o.defaultSelection = readBool (object, Ids::defaultSelection);
        o.defaultInstallPath = object[Ids::defaultInstallPath].toString();
        o.runPostInstall = readBool (object, Ids::runPostInstall);
        o.createUninstallBatScript = readBool (object, Ids::createUninstallBatScript);
        o.architectures = object[Ids::architectures].toString();
        result.add (o);
    }

    return result;
}

void ManifestProperties::removeObject (const juce::String& objectPath)
{
    const juce::ScopedLock sl (getManifestLock());
    auto objects = tree.getChildWithName (Ids::Objects);

    // The child that moves into a removed child's place is not looked at again.
    for (int i = 0; i < objects.getNumChildren(); ++i)
        if (objects.getChild (i)[Ids::objectPath].toString() == objectPath)
            objects.removeChild (i, nullptr);
}

void ManifestProperties::setObjectInstallPath (const juce::String& objectPath, const juce::String& path)
{
    const juce::ScopedLock sl (getManifestLock());

    for (auto object : tree.getChildWithName (Ids::Objects))
    {
        if (object[Ids::objectPath].toString() == objectPath)
        {
            // `object` is a handle on shared data, so this changes the attached tree. Only the
            // first object with this path is changed.
            object.setProperty (Ids::defaultInstallPath, path, nullptr);
            return;
        }
    }
}

juce::ValueTree ManifestProperties::findOpenGLOption() const
{
    return depthFirstFind (tree, Ids::HasOpenGLOption);
}

bool ManifestProperties::hasOpenGLOption() const
{
    return readBool (findOpenGLOption(), Ids::value);
}

bool ManifestProperties::getOpenGLDefault() const
{
    return readBool (findOpenGLOption(), Ids::defaultValue);
}

}   // namespace ZovAudio
