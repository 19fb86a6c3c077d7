/*
 * Defines PrintTo overloads, each in the namespace of its argument's type, because GoogleTest
 * finds them through argument-dependent lookup.
 */
#pragma once

#include <ostream>
#include <juce_graphics/juce_graphics.h>

// Readable failure messages for the JUCE values the tests compare.
namespace juce
{
template <typename T>
void PrintTo (const Rectangle<T>& r, std::ostream* os)
{
    *os << "(" << r.toString() << ")";
}

inline void PrintTo (const Colour& c, std::ostream* os) { *os << "#" << c.toDisplayString (true); }

inline void PrintTo (const String& s, std::ostream* os) { *os << "\"" << s << "\""; }

// The separator carries the inner quotes: a and b print as ["a", "b"], and an empty array as [""].
inline void PrintTo (const StringArray& a, std::ostream* os)
{
    *os << "[\"" << a.joinIntoString ("\", \"") << "\"]";
}
}

#include "model/InstalledObject.h"

namespace ZovAudio
{
inline void PrintTo (const InstalledObject& o, std::ostream* os)
{
    *os << "{" << o.name << " | " << o.folder << " | " << o.item << "}";
}
}
