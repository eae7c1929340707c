/*
 * Turns text into shapes made of letter outlines, which can then be filled, moved or lit like any
 * other shape. `setLine` measures each letter at a large size, scales it to the wanted height of
 * capitals and places it along a line. `text` stacks such lines about an anchor, and
 * `textOnCircle` turns each letter about a centre instead. The fonts are looked up again whenever
 * a shape is drawn, so the same ones must be present then as when it was measured.
 */
#include "resources/studio/Lettering.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <ranges>
#include <string>

namespace {

constexpr double outlineSize = 256;  // large enough for the font's own rounding not to matter
constexpr int lineGap = 2;

// Without hinting, outlines and advances scale evenly from `outlineSize` down to the few pixels
// needed. Leaves the context's font changed, so callers save it first or use a throwaway context.
void selectFont(cairo_t* context, Font font) {
    const std::unique_ptr<cairo_font_options_t, decltype(&cairo_font_options_destroy)> options(
        cairo_font_options_create(), cairo_font_options_destroy);
    cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(context, options.get());
    cairo_select_font_face(context, font.family, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(context, outlineSize);
}

// Nothing is drawn; the tiny surface exists only because Cairo needs a context to measure with.
// Takes one byte at a time, so the text must be plain ASCII.
cairo_text_extents_t measure(char letter, Font font) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* context = cairo_create(surface);
    selectFont(context, font);
    cairo_text_extents_t extents;
    cairo_text_extents(context, std::string(1, letter).c_str(), &extents);
    cairo_destroy(context);
    cairo_surface_destroy(surface);
    return extents;
}

struct Glyph {
    Shape outline;  // with the left end of its ink at x = 0 and its foot at y = 0
    double left, width;
};

std::vector<Glyph> setLine(std::string_view words, Font font) {
    // If an H measures 182 units, capitals of 7 pixels give 7 / 182, about 0.038.
    const double scale = font.capHeight / measure('H', font).height;
    std::vector<Glyph> glyphs;
    // Cancels the space before the first letter, so that the ink of the line starts at exactly 0.
    // Reads the first letter, so a line must not be empty.
    double pen = -measure(words.front(), font).x_bearing * scale;
    for (const char letter : words) {
        const auto extents = measure(letter, font);
        // Captures by value, because the shape is called long after this function has returned.
        // Restoring the context brings back font and scale but keeps the path just added.
        const Shape outline = [=](cairo_t* context) {
            cairo_save(context);
            selectFont(context, font);
            cairo_scale(context, scale, scale);
            cairo_move_to(context, -extents.x_bearing, 0);
            cairo_text_path(context, std::string(1, letter).c_str());
            cairo_restore(context);
        };
        glyphs.push_back({outline, pen + extents.x_bearing * scale, extents.width * scale});
        pen += extents.x_advance * scale + font.tracking;
    }
    return glyphs;
}

// Ends at the ink of the last letter, so the tracking added after it does not push centred text to
// the left.
double widthOf(const std::vector<Glyph>& glyphs) {
    return glyphs.back().left + glyphs.back().width;
}

/// A negative radius puts the text below the centre.
Shape textOnCircle(std::string_view words, Font font, Point centre, double radius) {
    const auto glyphs = setLine(words, font);
    std::vector<Shape> outlines;
    for (const Glyph& glyph : glyphs) {
        // Distance of the letter's middle from the middle of the whole text; divided by the radius
        // it is an angle. 10 pixels at radius 73.5 make 0.136 radians, or 7.8 degrees.
        const double along = glyph.left + glyph.width / 2 - widthOf(glyphs) / 2;
        // With capitals of 6 and radius 73.5 the feet stand 70.5 above the centre and the tops
        // 76.5. With -73.5 they lie 76.5 and 70.5 below it, and the angle changes sign too, so the
        // text still reads from left to right.
        const Point foot = centre + Point{-glyph.width / 2, font.capHeight / 2.0 - radius};
        outlines.push_back(rotated(moved(glyph.outline, foot), centre, along / radius / radians(1)));
    }
    return joined(outlines);
}

}  // namespace

Shape text(std::string_view lines, Font font, Point anchor, Align align) {
    const int linePitch = font.capHeight + lineGap;
    const double height = font.capHeight + linePitch * static_cast<double>(std::ranges::count(lines, '\n'));
    // Rounded so that tops and feet fall on whole pixels. Two lines with capitals of 7 about y =
    // 20 are 16 high: they start at 12, with baselines at 19 and 28.
    double baseline = std::round(anchor.y - height / 2) + font.capHeight;

    std::vector<Shape> outlines;
    for (const auto line : std::views::split(lines, '\n')) {
        const auto glyphs = setLine({line.begin(), line.end()}, font);
        // Moves the line back by nothing, half its width or all of it, so each line is aligned on
        // its own.
        const double shift = align == Align::left ? 0 : widthOf(glyphs) / (align == Align::centre ? 2 : 1);
        // The start of the line is rounded, not each letter, which would make the spacing uneven.
        for (const Glyph& glyph : glyphs)
            outlines.push_back(moved(glyph.outline, {std::round(anchor.x - shift) + glyph.left, baseline}));
        baseline += linePitch;
    }
    return joined(outlines);
}

Shape textOverCircle(std::string_view words, Font font, Point centre, double radius) {
    return textOnCircle(words, font, centre, radius);
}

Shape textUnderCircle(std::string_view words, Font font, Point centre, double radius) {
    return textOnCircle(words, font, centre, -radius);
}
