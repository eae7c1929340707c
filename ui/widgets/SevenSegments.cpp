/*
 * Turns a character into a bit mask of lit segments by searching a table of glyphs.
 */
#include "ui/widgets/SevenSegments.h"

#include <string_view>

namespace {

struct Glyph {
    std::u32string_view characters;
    std::string_view segments;
};

// A character should stand in one entry only: the search does not stop at a match, so the segments
// of two entries would be merged.
constexpr Glyph glyphs[] = {
    {U"0", "abcdef"},  {U"1Ii", "bc"},   {U"2Zz", "abdeg"}, {U"3", "abcdg"},  {U"4", "bcfg"},    {U"5Ss", "acdfg"},
    {U"6", "acdefg"},  {U"7", "abc"},    {U"8", "abcdefg"}, {U"9", "abcdfg"}, {U"Aa", "abcefg"}, {U"Bb", "cdefg"},
    {U"Cc", "adef"},   {U"Dd", "bcdeg"}, {U"Ee", "adefg"},  {U"Ff", "aefg"},  {U"Gg", "acdef"},  {U"HhXx", "bcefg"},
    {U"Jj", "bcde"},   {U"Kk", "acefg"}, {U"Ll", "def"},    {U"Mm", "abcef"}, {U"Nn", "ceg"},    {U"Oo", "cdeg"},
    {U"Pp", "abefg"},  {U"Qq", "abcfg"}, {U"Rr", "eg"},     {U"Tt", "defg"},  {U"Uu", "bcdef"},  {U"Vv", "cdef"},
    {U"Ww", "bcdefg"}, {U"Yy", "bcdfg"}, {U"-", "g"},       {U"_", "d"},      {U"/", "beg"},
};

}  // namespace

// '7' lights a, b and c, which gives 1 + 2 + 4 = 7; '-' lights only g, bit 6, which gives 64.
// Without a match the mask stays 0.
Segments segmentsForCharacter(char32_t character) {
    Segments lit = 0;
    for (const Glyph& glyph : glyphs)
        if (glyph.characters.find(character) != std::u32string_view::npos)
            for (const char segment : glyph.segments)
                lit |= static_cast<Segments>(1 << (segment - 'a'));
    return lit;
}
