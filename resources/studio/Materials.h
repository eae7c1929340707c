#pragma once

#include "resources/studio/Canvas.h"

#include <optional>

// The finishes that every part of the panel is made of. The light comes from above.

/// A raised surface with a bevelled edge.
void drawRaised(Canvas& canvas, const Shape& shape, Colour top = keyHigh, Colour bottom = keyLow);

/// A hollow in the surface.
void drawRecess(Canvas& canvas, const Shape& shape, Colour floor = pit);

/// A key that fills the box, in the dark slot from which it rises.
void drawKey(Canvas& canvas, Box box, double cornerRadius, Colour top = keyHigh, Colour bottom = keyLow);

/// A round, dished key that fills the canvas.
void drawRoundKey(Canvas& canvas);

/// Finely brushed metal across the whole canvas, to be laid over a colour.
void drawBrushing(Canvas& canvas);

void drawPrint(Canvas& canvas, const Shape& shape, Colour colour = ink);

/// Something that shines; the spread is how far its light carries.
void drawLight(Canvas& canvas, const Shape& shape, Colour colour, double spread);

/// The colour of a lamp or of back-lit lettering, or nothing while it is off.
using Light = std::optional<Colour>;

void drawLamp(Canvas& canvas, const Shape& shape, Light light, double spread);
void drawBacklitPrint(Canvas& canvas, const Shape& shape, Light light);
