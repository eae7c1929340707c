#pragma once

#include "resources/studio/Shapes.h"

#include <string_view>

/// Sized by the height of its capitals: with a whole number their tops and feet fall on the pixel grid.
struct Font {
    const char* family;
    int capHeight;
    double tracking;
};

inline constexpr Font tinyFont{"Roboto Condensed", 6, 0.4};
inline constexpr Font keyFont{"Roboto Condensed", 7, 0.35};
inline constexpr Font captionFont{"Roboto", 6, 0.6};
inline constexpr Font labelFont{"Roboto", 7, 0.6};
inline constexpr Font headingFont{"Roboto", 8, 0.8};
inline constexpr Font titleFont{"Roboto", 9, 1.6};
inline constexpr Font productFont{"League Spartan", 13, 1.8};
inline constexpr Font makerFont{"League Spartan", 8, 2.0};

enum class Align { left, centre, right };

/// One or more lines, parted by '\n' and centred vertically on the anchor.
Shape text(std::string_view lines, Font font, Point anchor, Align align = Align::centre);

/// Text that follows a circle, upright at twelve o'clock or at six. The radius is that of the middle of the capitals.
Shape textOverCircle(std::string_view words, Font font, Point centre, double radius);
Shape textUnderCircle(std::string_view words, Font font, Point centre, double radius);
