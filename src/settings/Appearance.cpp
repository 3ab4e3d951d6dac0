/*
 * Carries the five field colours and the font between an IniFile and an Appearance value. Both
 * directions take a colour's key from colorKey, so what writeAppearance stores for a field is what
 * readAppearance finds for it.
 */
#include "Appearance.h"

#include "platform/IniFile.h"

namespace settings {

QString colorKey(Field field)
{
    switch (field) {
    case Field::Word: return kWordColor;
    case Field::Grid: return kGridColor;
    case Field::DefForTest: return kDefForTestColor;
    case Field::Definition: return kDefinitionColor;
    case Field::Example: return kExampleColor;
    }
    // Reached only by a value outside the five enumerators.
    return QString();
}

Appearance readAppearance(const IniFile &ini)
{
    Appearance a;
    a.fontName = ini.readString(kFont, kFontName, kDefaultFontName);
    a.fontSize = ini.readInteger(kFont, kFontSize, kDefaultFontSize);
    // The colours of resources/Start.ini, which a new install starts with, in Field order.
    constexpr std::array<int, kFieldCount> starter{16777215, 16578804, 14481663, 16710907, 15989491};
    for (int f = 0; f < kFieldCount; ++f) {
        a.colors[size_t(f)] = ini.readInteger(kColors, colorKey(Field(f)), kDefaultColor);
        // Presence is tested on the text, since a missing key already reads as kDefaultColor
        // above. WordColor=255 is chosen; WordColor=16777215 is not, being the starter's value for
        // Word.
        a.chosen[size_t(f)] = !ini.readString(kColors, colorKey(Field(f)), QString()).isEmpty()
                              && a.colors[size_t(f)] != starter[size_t(f)];
    }
    return a;
}

void writeAppearance(IniFile &ini, const Appearance &appearance, bool withFont)
{
    for (Field f : {Field::Word, Field::DefForTest, Field::Grid, Field::Definition, Field::Example})
        ini.writeInteger(kColors, colorKey(f), appearance.color(f));
    if (!withFont)
        return;
    ini.writeString(kFont, kFontName, appearance.fontName);
    ini.writeInteger(kFont, kFontSize, appearance.fontSize);
}

} // namespace settings
