// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QStringList>

class IniFile;

namespace settings {

// The offline dictionaries in the user's order of lookup, and those switched off, kept in
// [Offline Dictionaries] as Count and 1..Count = "on <path>" or "off <path>".
struct OfflineOrder {
    QStringList order;
    QStringList disabled;
    // The language fills are taken in: kEnglish, kTurkish, or empty for every dictionary as ordered.
    QString definitions;
    // The languages chosen for a dictionary ("tur-eng"), by path; absent: what its names say.
    QHash<QString, QString> languages;
    bool operator==(const OfflineOrder &o) const
    {
        return order == o.order && disabled == o.disabled && definitions == o.definitions && languages == o.languages;
    }
};

inline const QString kDefinitions = QStringLiteral("Definitions");
inline const QString kEnglish = QStringLiteral("English");
inline const QString kTurkish = QStringLiteral("Turkish");

inline const QString kOfflineDictionaries = QStringLiteral("Offline Dictionaries");

OfflineOrder readOfflineOrder(const IniFile &ini);
void writeOfflineOrder(IniFile &ini, const OfflineOrder &order); // throws IniFileError

} // namespace settings
