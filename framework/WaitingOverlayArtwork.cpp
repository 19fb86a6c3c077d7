/*
 * Holds the busy indicator's drawings as constant SVG text, nested so that the glyph stays inside
 * radius 30.75 and a ring turned about the centre touches no other.
 */
#include "WaitingOverlayArtwork.h"

namespace ZovAudio::WaitingOverlayArtwork
{

const char* const centreGlyph = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 121.53 121.53\"><circle cx=\"60.76\" cy=\"60.76\" r=\"60.75\" fill=\"none\"/><path fill=\"#4facfe\" d=\"M53.76 41.76h3v9h-3zM64.76 41.76h3v9h-3zM48.26 50.76h25v6c0 7.2-5.1 13.2-11 14.6v8.9h-3v-8.9c-5.9-1.4-11-7.4-11-14.6z\"/></svg>";

// The right half of a ring, between radius 49 and 52.5.
const char* const outerRing = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 121.53 121.53\"><circle cx=\"60.76\" cy=\"60.76\" r=\"60.75\" fill=\"none\"/><path fill=\"#124693\" d=\"M60.76 8.26A52.5 52.5 0 0 1 60.76 113.26L60.76 109.76A49 49 0 0 0 60.76 11.76Z\"/></svg>";

// Three quarters of a ring, between radius 40.25 and 42.25, open at the upper right.
const char* const middleRing = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 121.53 121.53\"><circle cx=\"60.76\" cy=\"60.76\" r=\"60.75\" fill=\"none\"/><path fill=\"#3179c9\" d=\"M103.01 60.76A42.25 42.25 0 1 1 60.76 18.51L60.76 20.51A40.25 40.25 0 1 0 101.01 60.76Z\"/></svg>";

// Three quarters of a ring, between radius 30.75 and 31.75, open at the lower right.
const char* const innerRing = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 121.53 121.53\"><circle cx=\"60.76\" cy=\"60.76\" r=\"60.75\" fill=\"none\"/><path fill=\"#4facfe\" d=\"M60.76 92.51A31.75 31.75 0 1 1 92.51 60.76L91.51 60.76A30.75 30.75 0 1 0 60.76 91.51Z\"/></svg>";

}   // namespace ZovAudio::WaitingOverlayArtwork
