// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Translate.h"

#include <QList>
#include <QPair>
#include <QLocale>
#include <QString>
#include <functional>
#include <initializer_list>

class QObject;
class QWidget;

namespace ui {

// Classic shows every text as the program always had it (partly English, partly Turkish);
// English and Türkçe show every text in that one language.
enum class Language { Classic, English, Turkish };

QList<Language> languages();
// The name a user picks and Start.ini keeps: "Classic", "English", "Türkçe".
QString languageName(Language language);
// Classic for a name it does not know, so an edited settings file cannot take texts away.
Language languageFromName(const QString &name);

// Installs the program's compiled catalogue and Qt's own for the language. Qt then sends every
// window a LanguageChange, on which each sets its texts from tr() again (retranslate()).
void setLanguage(Language language);
Language language();

// Day and month names in the interface language: Qt's C names in Classic, as always.
QLocale interfaceLocale();
// Every window writes a day, and a moment, the one way: 17.12.2026, 17.12.2026 14:05.
QString dateText(const QDate &date);
QString dateTimeText(const QDateTime &moment);

// One text a window shows, and what of which control it is.
struct TextSlot {
    QWidget *widget;
    const char *what;
    QString text;
};
// Every text of the window a user can see or hear (titles, labels, buttons, actions, tabs,
// items, tool tips, accessible names), the texts of widgets marked as data aside: what the
// tests and the screenshot tool compare between languages.
void forEachText(QWidget *window, const std::function<void(const TextSlot &)> &visit);
// What a screen reader says of a control whose caption does not say it all: sources of the
// catalogue, put into the current language by setSpokenNames (a null name: the caption names it).
struct SpokenName {
    QWidget *control;
    const char *name;
    const char *description;
};
void setSpokenNames(std::initializer_list<SpokenName> names);
// Texts a window composes from values (a count, a state, an explanation): each kept as the way
// to compose it, so retranslate() composes it again in the new language.
class ComposedTexts {
public:
    // Composes now and keeps the way; another for the same target replaces it.
    void set(const QObject *target, std::function<void()> compose);
    void forget(const QObject *target);
    void again() const;

private:
    QList<QPair<const QObject *, std::function<void()>>> m_ways;
};
// A widget whose text is the user's data (a word, a file name): never translated.
void markData(QWidget *widget);

} // namespace ui
