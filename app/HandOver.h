#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace ZovAudio
{

/** The hand-over from the copy without rights to the elevated copy it starts. The properties
    file lies where any program of the user can write, so a saved state alone proves nothing: the
    copy that saves it also makes a one-time token, keeps it in the file and passes it on the
    command line of the copy it starts. Only a start with the token of the file acts on it. */
namespace HandOver
{
    const juce::Identifier tokenId ("HandOverToken");

    /** The command-line option that carries the token: "--handover=" followed by the token. */
    constexpr const char* option = "--handover=";

    /** 32 bytes from the system's cryptographic source as 64 hexadecimal digits; "" when the
        system gives none (then no hand-over can be made). */
    juce::String makeToken();

    /** True when `saved` carries this very token (and the token is one we could have made). */
    bool isFor (const juce::ValueTree& saved, const juce::String& token);

    /** The relaunch's argument for this token. */
    juce::String argumentFor (const juce::String& token);
}

}   // namespace ZovAudio
