#include "PageFocus.h"

#include <tuple>

namespace Installer
{

std::vector<juce::Component*> ReadingOrderTraverser::getAllComponents (juce::Component* parent)
{
    std::vector<juce::Component*> all;

    if (parent == nullptr)
        return all;

    std::function<void (juce::Component*)> collect = [&] (juce::Component* c) {
        std::vector<juce::Component*> children;

        for (auto* child : c->getChildren())
            if (child->isVisible())
                children.push_back (child);

        std::stable_sort (children.begin(), children.end(), [] (const juce::Component* a, const juce::Component* b) {
            return std::make_tuple (a->getY(), a->getX()) < std::make_tuple (b->getY(), b->getX());
        });

        for (auto* child : children)
        {
            all.push_back (child);

            if (! child->isFocusContainer())
                collect (child);
        }
    };

    collect (parent);
    return all;
}

juce::Component* ReadingOrderTraverser::getDefaultComponent (juce::Component* parent)
{
    auto all = getAllComponents (parent);
    return all.empty() ? nullptr : all.front();
}

juce::Component* ReadingOrderTraverser::getNextComponent (juce::Component* current)
{
    auto all = getAllComponents (current->findFocusContainer());
    auto it = std::find (all.begin(), all.end(), current);
    return (it == all.end() || std::next (it) == all.end()) ? nullptr : *std::next (it);
}

juce::Component* ReadingOrderTraverser::getPreviousComponent (juce::Component* current)
{
    auto all = getAllComponents (current->findFocusContainer());
    auto it = std::find (all.begin(), all.end(), current);
    return (it == all.end() || it == all.begin()) ? nullptr : *std::prev (it);
}

bool canTakeFocus (const juce::Component* component)
{
    return component != nullptr && component->isShowing() && component->isEnabled() && component->getWantsKeyboardFocus();
}

juce::Component* PageKeyboardTraverser::getDefaultComponent (juce::Component* parent)
{
    auto* wanted = first != nullptr ? first() : nullptr;

    if (wanted != nullptr && wanted->isVisible() && wanted->isEnabled() && wanted->getWantsKeyboardFocus())
        return wanted;

    return juce::KeyboardFocusTraverser::getDefaultComponent (parent);
}

}   // namespace Installer
