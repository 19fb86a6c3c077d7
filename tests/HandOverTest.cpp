/*
 * Checks the token that lets a relaunched process take over saved state: how it is made, how it
 * travels as a command line argument, and when HandOver::isFor accepts it.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/HandOver.h"

using namespace ZovAudio;

TEST (HandOver, TokensAreLongRandomAndOneTime)
{
    auto first = HandOver::makeToken();
    auto second = HandOver::makeToken();

    // 64 lower-case hex digits stand for 32 bytes.
    EXPECT_EQ (first.length(), 64);
    EXPECT_TRUE (first.containsOnly ("0123456789abcdef")) << first;
    EXPECT_NE (first, second);

    // The relaunch's argument reads back as the same token.
    EXPECT_EQ (parseArguments ({ HandOver::argumentFor (first) }).handOverToken, first);
}

TEST (HandOver, OnlyTheSavedTokenItselfOpensTheSavedState)
{
    const auto token = HandOver::makeToken();
    juce::ValueTree saved ("AppProperties");
    saved.setProperty (HandOver::tokenId, token, nullptr);

    struct Case
    {
        const char* what;
        juce::ValueTree tree;
        juce::String given;
        bool accepted;
    };
    // Two empty sides are equal and still refused, so state without a token cannot be opened by
    // giving none. The comparison is exact in length and case.
    const Case cases[] = {
        { "the same token", saved, token, true },
        { "another token", saved, HandOver::makeToken(), false },
        { "no token given", saved, "", false },
        { "a token, none saved", juce::ValueTree ("AppProperties"), token, false },
        { "both empty", juce::ValueTree ("AppProperties"), "", false },
        { "a shorter token", saved, token.dropLastCharacters (1), false },
        { "the same in capitals", saved, token.toUpperCase(), false },
        { "no saved state", juce::ValueTree(), token, false },
    };

    for (auto& c : cases)
        EXPECT_EQ (HandOver::isFor (c.tree, c.given), c.accepted) << c.what;

    // Both sides hold "1" here, yet the answer is no: being equal is not enough if the token lacks
    // the expected form.
    juce::ValueTree weak ("AppProperties");
    weak.setProperty (HandOver::tokenId, "1", nullptr);
    EXPECT_FALSE (HandOver::isFor (weak, "1")) << "a token we never make";
}
