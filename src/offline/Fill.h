// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "offline/Source.h"

#include <QStringList>

#include <functional>
#include <vector>

namespace offline {

// What an article offers a word's three texts.
struct FilledFields {
    QString shortDefinition; // the first sense, up to its first example or cross-reference
    QString definition;      // the article as plain text, its headword line left out
    QString example;         // the first quoted example
};

using FormsOf = std::function<QStringList(const QString &)>;

// From the articles for one word: the short definition and the definition from the first article
// that has a sense (a pointer to another article has none), the example from the first that quotes
// one saying the word, its headword or one of their forms (any example when `word` is empty).
FilledFields fieldsFrom(const std::vector<Article> &articles, const QString &word = {}, const FormsOf &formsOf = {});

// The part of speech a WordNet sense line opens with ("n 1: …" gives "n"), or empty.
QString partOfSpeechOf(const QString &line);

// Dictionary markup as words: WordNet's [syn: {a}, {b}] as "(also: a, b)", [ant: …] as
// "(opposite: …)", every {reference} as its word.
QString withoutMarkup(const QString &text);
// An article's lines as a learner reads them: WordNet's "n 1: …" senses as "1. (noun) …", one a
// line; other articles as they are, without markup.
QString readableDefinition(const QStringList &lines);
// The headword an article only points to ("(bak.) go.", "see go", a lone "{go}"), or empty.
QString crossReference(const Article &article);

class Library;
// The one fill of a word's texts: those empty or blank are filled from the library's articles for
// `word` (no lookup when none is); what is there stays. The definition's lines end as the
// dictionary stores them. True when any text was filled.
bool fillEmpty(Library &library, const QString &word, QString &shortDefinition, QString &definition, QString &example);

} // namespace offline
