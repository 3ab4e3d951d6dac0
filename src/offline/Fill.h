// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "offline/Source.h"

#include <vector>

namespace offline {

// What an article offers a word's three texts.
struct FilledFields {
    QString shortDefinition; // the first sense, up to its first example or cross-reference
    QString definition;      // the article as plain text, its headword line left out
    QString example;         // the first quoted example
};

// From the articles for one word: the short definition and the definition from the first article
// that has a sense, the example from the first that quotes one.
FilledFields fieldsFrom(const std::vector<Article> &articles);

class Library;
// The one fill of a word's texts: those empty or blank are filled from the library's articles for
// `word` (no lookup when none is); what is there stays. The definition's lines end as the
// dictionary stores them. True when any text was filled.
bool fillEmpty(Library &library, const QString &word, QString &shortDefinition, QString &definition, QString &example);

} // namespace offline
