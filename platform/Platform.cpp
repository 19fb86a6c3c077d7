#include "Platform.h"

namespace ZovAudio
{

static Platform* overridePlatform = nullptr;

Platform& Platform::get()
{
    return overridePlatform != nullptr ? *overridePlatform : native();
}

Platform::ScopedOverride::ScopedOverride (Platform& replacement)
    : previous (overridePlatform)
{
    overridePlatform = &replacement;
}

Platform::ScopedOverride::~ScopedOverride()
{
    overridePlatform = previous;
}

} // namespace ZovAudio
