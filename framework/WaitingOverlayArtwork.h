#pragma once

namespace ZovAudio::WaitingOverlayArtwork
{

// SVG documents of the busy indicator. All four share the view box 0 0 121.53 121.53 and an
// unfilled circle of radius 60.75 around its centre, so their drawables have the same bounds and
// stay concentric and equally scaled when each is fitted into the same square.
extern const char* const centreGlyph;
extern const char* const outerRing;
extern const char* const middleRing;
extern const char* const innerRing;

}   // namespace ZovAudio::WaitingOverlayArtwork
