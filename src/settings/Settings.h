#pragma once

#include <QDir>
#include <QString>

// The layout of Database/Start.ini: its sections, keys and the defaults the program reads with.
namespace settings {

inline QString filePath() { return QDir::toNativeSeparators(QStringLiteral("Database/Start.ini")); }

inline const QString kFont = QStringLiteral("Font");
inline const QString kFontName = QStringLiteral("Name");
inline const QString kFontSize = QStringLiteral("Size");

inline const QString kColors = QStringLiteral("Colors");
inline const QString kWordColor = QStringLiteral("WordColor");
inline const QString kDefForTestColor = QStringLiteral("DefForTestColor");
inline const QString kGridColor = QStringLiteral("GridColor");
inline const QString kDefinitionColor = QStringLiteral("DefinitionColor");
inline const QString kExampleColor = QStringLiteral("ExampleColor");

inline const QString kStartUpFile = QStringLiteral("StartUp File");
inline const QString kFileName = QStringLiteral("FileName");

inline const QString kSpeech = QStringLiteral("Speech");
// The interface language by name ("Classic", "English", "Türkçe"); absent means Classic.
inline const QString kInterface = QStringLiteral("Interface");
// The style by name, or "Follow the desktop"; absent means the build's own.
inline const QString kStyle = QStringLiteral("Style");
inline const QString kLanguage = QStringLiteral("Language");

// Options beyond the classic windows; absent keys mean off, as those windows always were.
inline const QString kScanText = QStringLiteral("Scan Text");
inline const QString kHideHeld = QStringLiteral("HideHeld");
inline const QString kFrequentFirst = QStringLiteral("FrequentFirst");
inline const QString kEveryAlphabet = QStringLiteral("EveryAlphabet");
inline const QString kFillDefinitions = QStringLiteral("FillDefinitions"); // from offline dictionaries

inline const QString kTestOptions = QStringLiteral("Test");
inline const QString kDirection = QStringLiteral("Direction"); // 0 word to definition, 1 definition to word
inline const QString kMissedAgain = QStringLiteral("MissedAgain");
inline const QString kNotAskedLatelyFirst = QStringLiteral("NotAskedLatelyFirst");
inline const QString kDueWords = QStringLiteral("DueWords");
inline const QString kTypedAnswer = QStringLiteral("TypedAnswer"); // the word typed from its definition

// The schedule: how sure a due word should still be, and how many new words a day it brings.
inline const QString kSchedule = QStringLiteral("Schedule");
inline const QString kRetention = QStringLiteral("Retention"); // percent, 70 to 97
inline const QString kNewWordsPerDay = QStringLiteral("NewWordsPerDay");
inline constexpr int kDefaultRetention = 90;
inline constexpr int kDefaultNewWordsPerDay = 20;
// "New <dictionary file>": the day and how many new words it has brought, "2026-12-16 7".
inline QString newWordsKey(const QString &dictionary) { return QStringLiteral("New ") + dictionary; }
// The model's 21 parameters fitted to a dictionary's answers, separated by commas.
inline QString parametersKey(const QString &dictionary) { return QStringLiteral("Parameters ") + dictionary; }

inline const QString kLastUsed = QStringLiteral("Last Used");
inline const QString kDate = QStringLiteral("Date");
inline const QString kTime = QStringLiteral("Time");

inline const QString kDefaultFontName = QStringLiteral("Verdana");
inline constexpr int kDefaultFontSize = 10;
inline constexpr int kDefaultColor = 0;
inline const QString kDefaultFileName = QStringLiteral("Dictionary.mdb");
inline const QString kDefaultDate = QStringLiteral("01.01.1900");
inline const QString kDefaultTime = QStringLiteral("00:00:00");

} // namespace settings
