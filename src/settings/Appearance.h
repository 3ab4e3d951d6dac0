#pragma once

#include "Settings.h"

#include <QString>
#include <array>

class IniFile;

namespace settings {

// The five browsing fields of the main window, in the order the settings apply to them.
enum class Field { Word, Grid, DefForTest, Definition, Example };
inline constexpr int kFieldCount = 5;

// How the browsing fields look: one font for all, a background colour each (the stored
// colour values, red in the lowest byte, negative for system colours).
struct Appearance {
    QString fontName = kDefaultFontName;
    int fontSize = kDefaultFontSize;
    std::array<int, kFieldCount> colors{};
    // Whether the user picked each colour: the key is there and differs from the colour the
    // starter settings bring.
    std::array<bool, kFieldCount> chosen{};

    int color(Field field) const { return colors[size_t(field)]; }
    bool isChosen(Field field) const { return chosen[size_t(field)]; }
    void setColor(Field field, int value) { colors[size_t(field)] = value; }
};

// The key under [Colors] that holds a field's colour.
QString colorKey(Field field);

// Reads the font and the five colours with the defaults the program starts with; an empty
// name and a size that is no number are returned as they are, for the caller to skip.
Appearance readAppearance(const IniFile &ini);
// Writes the seven keys in the Options window's order: the colours of the word, the short
// definition, the grid, the definition and the example, then the font's name and size. A
// failed write throws there, and the later keys are not written.
// The font only with withFont: one the user never confirmed must not replace the stored one.
void writeAppearance(IniFile &ini, const Appearance &appearance, bool withFont = true);

} // namespace settings
