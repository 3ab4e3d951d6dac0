#pragma once

#include <QString>

// Making dictionary files: a new file from the schema, and words from a tab-separated list.
namespace store {

// Creates the file with the given schema; the file must not exist yet.
void createDictionary(const QString &path, const QString &schemaSql);

// Adds the words of a list whose lines are "word<TAB>short<TAB>definition<TAB>example";
// "\n" in a text is a line break, stored as CR LF as the program's memos write them.
// Lines starting with '#' are comments. Returns the number of words added.
int importWords(const QString &path, const QString &tsvPath);

} // namespace store
