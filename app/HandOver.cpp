/*
 * Ties a saved state to the one start meant for it: the digits from makeToken travel in the saved
 * tree and in the argument built by argumentFor, and isFor compares the two.
 */
#include "HandOver.h"
#include "../platform/Platform.h"

namespace ZovAudio::HandOver
{

namespace
{
    constexpr int tokenBytes = 32;

    // Two digits a byte make 64 characters, the form toHexString gives without grouping; uppercase
    // digits are refused.
    bool looksLikeToken (const juce::String& token)
    {
        return token.length() == 2 * tokenBytes && token.containsOnly ("0123456789abcdef");
    }
}

juce::String makeToken()
{
    juce::uint8 bytes[tokenBytes] = {};

    if (! Platform::get().fillRandomBytes (bytes, sizeof (bytes)))
        return {};

    return juce::String::toHexString (bytes, tokenBytes, 0);
}

bool isFor (const juce::ValueTree& saved, const juce::String& token)
{
    auto kept = saved[tokenId].toString();

    // An empty token stops here, so it cannot match a tree without the property, whose text is
    // empty too.
    if (! looksLikeToken (token) || kept.length() != token.length())
        return false;

    // Every character compared: the time taken says nothing about how much matched.
    int difference = 0;

    for (int i = 0; i < token.length(); ++i)
        difference |= (int) (kept[i] ^ token[i]);

    return difference == 0;
}

juce::String argumentFor (const juce::String& token)
{
    return option + token;
}

}   // namespace ZovAudio::HandOver
