#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace ZovAudio
{

/** A typed view on a shared juce::ValueTree.

    A view does not own the tree's content. A write through a view notifies every other
    listener of the tree but not the writer itself (unless asked to), so that each part
    reacts only to what others changed.
*/
class ValueTreeWrapper : public juce::ValueTree::Listener
{
public:
    explicit ValueTreeWrapper (const juce::Identifier& treeType);
    ValueTreeWrapper (const ValueTreeWrapper& other);
    ~ValueTreeWrapper() override;

    /** Writes the default properties into a freshly created tree. */
    virtual void initialiseDefaults() = 0;

    /** Attaches to t when it has this view's type, else to t's direct child of that type.
        With createIfInvalid, a missing tree is made fresh with its defaults (and appended to t
        when t is a valid tree of another type). */
    void setTree (juce::ValueTree t, bool createIfInvalid = false);

    /** setTree without creating, then listens to the tree (until the view is destroyed). */
    void attachAndListen (juce::ValueTree t)
    {
        setTree (t);
        tree.addListener (this);
    }

    juce::ValueTree& getTree() { return tree; }
    const juce::ValueTree& getTree() const { return tree; }
    const juce::Identifier& getType() const { return type; }

    bool getBool (const juce::Identifier& name) const;
    int getInt (const juce::Identifier& name) const;
    juce::String getString (const juce::Identifier& name) const;

    void setBool (const juce::Identifier& name, bool value, bool notifyAllListeners = false);
    void setInt (const juce::Identifier& name, int value);
    void setString (const juce::Identifier& name, const juce::String& value);

protected:
    juce::ValueTree tree;
    juce::Identifier type;

private:
    void setValue (const juce::Identifier& name, const juce::var& value, bool notifyAllListeners);
    void createFresh();

    ValueTreeWrapper& operator= (const ValueTreeWrapper&) = delete;
};

}   // namespace ZovAudio
