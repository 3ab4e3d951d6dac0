// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/OfflineOrder.h"

#include "platform/IniFile.h"

namespace settings {

namespace {
constexpr int kMaxDictionaries = 1000; // a damaged count reads no further
const QString kCount = QStringLiteral("Count");
const QString kLanguages = QStringLiteral("Languages"); // Languages1=tur-eng beside 1=on <path>

// Keeps a hand-edited or damaged pair out of OfflineOrder::languages. The match is exact, letter
// case included.
bool isLanguagePair(const QString &pair)
{
    static const QStringList known{QStringLiteral("eng-eng"), QStringLiteral("eng-tur"), QStringLiteral("tur-eng"), QStringLiteral("tur-tur")};
    return known.contains(pair);
}
}

OfflineOrder readOfflineOrder(const IniFile &ini)
{
    OfflineOrder o;
    // A negative count becomes 0, so the loop below does not run.
    const int count = qBound(0, ini.readInteger(kOfflineDictionaries, kCount, 0), kMaxDictionaries);
    for (int i = 1; i <= count; ++i) {
        const QString value = ini.readString(kOfflineDictionaries, QString::number(i), QString());
        const qsizetype space = value.indexOf(QLatin1Char(' '));
        // Split at the first space only: "on /books/my words" gives "on" and "/books/my words". No
        // space, or one in front, leaves no switch word and the entry is skipped.
        if (space <= 0)
            continue;
        const QString path = value.mid(space + 1);
        // A path listed twice keeps its first place and its first on or off.
        if (path.isEmpty() || o.order.contains(path))
            continue;
        o.order << path;
        // Just "off" switches a dictionary off; another word in its place counts as on.
        if (value.left(space) == QLatin1String("off"))
            o.disabled << path;
        const QString languages = ini.readString(kOfflineDictionaries, kLanguages + QString::number(i), QString());
        if (isLanguagePair(languages))
            o.languages.insert(path, languages);
    }
    const QString definitions = ini.readString(kOfflineDictionaries, kDefinitions, QString());
    if (definitions == kEnglish || definitions == kTurkish)
        o.definitions = definitions; // anything else: as ordered
    return o;
}

void writeOfflineOrder(IniFile &ini, const OfflineOrder &order)
{
    for (qsizetype i = 0; i < order.order.size() && i < kMaxDictionaries; ++i) {
        const QString &path = order.order[i];
        ini.writeString(kOfflineDictionaries, QString::number(i + 1),
                        (order.disabled.contains(path) ? QStringLiteral("off ") : QStringLiteral("on ")) + path);
        const QString key = kLanguages + QString::number(i + 1);
        // Languages3 belongs to the place, not to the dictionary. When another dictionary moves to
        // place 3 without chosen languages, an empty value must replace the old pair.
        if (order.languages.contains(path) || !ini.readString(kOfflineDictionaries, key, QString()).isEmpty())
            ini.writeString(kOfflineDictionaries, key, order.languages.value(path));
    }
    // Entries past a shorter Count stay in the file, but readOfflineOrder stops before them.
    ini.writeInteger(kOfflineDictionaries, kCount, int(qMin<qsizetype>(order.order.size(), kMaxDictionaries)));
    // Emptied only where a value was stored, so a file without the key does not gain one.
    if (!order.definitions.isEmpty() || !ini.readString(kOfflineDictionaries, kDefinitions, QString()).isEmpty())
        ini.writeString(kOfflineDictionaries, kDefinitions, order.definitions);
}

} // namespace settings
