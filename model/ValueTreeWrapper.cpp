#include "ValueTreeWrapper.h"

namespace ZovAudio
{

ValueTreeWrapper::ValueTreeWrapper (const juce::Identifier& treeType)
    : type (treeType)
{
}

// The copy shares the same node but is not registered as a listener to it.
ValueTreeWrapper::ValueTreeWrapper (const ValueTreeWrapper& other)
    : juce::ValueTree::Listener(), tree (other.tree), type (other.type)
{
}

ValueTreeWrapper::~ValueTreeWrapper()
{
    tree.removeListener (this);
}

void ValueTreeWrapper::createFresh()
{
    // Assigned before the defaults are written, since setValue ignores writes while the tree is
    // invalid.
    tree = juce::ValueTree (type);
    initialiseDefaults();
}

void ValueTreeWrapper::setTree (juce::ValueTree t, bool createIfInvalid)
{
    if (t.isValid())
    {
        if (t.hasType (type))
        {
            tree = t;
            return;
        }

        auto child = t.getChildWithName (type);

        // With neither a matching child nor createIfInvalid, the view keeps the tree it had.
        if (child.isValid())
        {
            tree = child;
        }
        else if (createIfInvalid)
        {
            // Defaults go in before the append, so listeners of t see a single child-added.
            createFresh();
            t.appendChild (tree, nullptr);
        }

        return;
    }

    if (createIfInvalid)
        createFresh();
}

bool ValueTreeWrapper::getBool (const juce::Identifier& name) const { return tree.getProperty (name); }
int ValueTreeWrapper::getInt (const juce::Identifier& name) const { return tree.getProperty (name); }
juce::String ValueTreeWrapper::getString (const juce::Identifier& name) const { return tree.getProperty (name).toString(); }

void ValueTreeWrapper::setBool (const juce::Identifier& name, bool value, bool notifyAllListeners)
{
    setValue (name, value, notifyAllListeners);
}

void ValueTreeWrapper::setInt (const juce::Identifier& name, int value)
{
    setValue (name, value, false);
}

void ValueTreeWrapper::setString (const juce::Identifier& name, const juce::String& value)
{
    setValue (name, value, false);
}

void ValueTreeWrapper::setValue (const juce::Identifier& name, const juce::var& value, bool notifyAllListeners)
{
    if (! tree.isValid())
        return;

    // Writing the value already held notifies nobody, whichever branch is taken.
    if (notifyAllListeners)
        tree.setProperty (name, value, nullptr);
    else
        tree.setPropertyExcludingListener (this, name, value, nullptr);
}

}   // namespace ZovAudio
