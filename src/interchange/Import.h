// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Delimited.h"
#include "DelimitedBytes.h"
#include "Jet.h"
#include "Records.h"

#include <QString>

class QIODevice;

#include <functional>

struct sqlite3;

namespace interchange {

// What to do with a word the dictionary holds already (compared as the dictionary compares
// words: letter case ignored the Turkish way).
enum class Duplicates { Skip, Update, Add };

struct Summary {
    int read = 0, added = 0, updated = 0, skipped = 0, results = 0;
    std::vector<Problem> problems;
    bool cancelled = false;
    // "Rows read: …" and so on, with the first problems and their lines.
    QString text() const;
};

// Told how far the import is; returning false cancels it, leaving the file as it was.
using Progress = std::function<bool(int done, int total)>;

// What an import changed, for undoing it: the rows it added and updated, told before each
// update so that the row as it was can be kept.
struct ImportLog {
    std::function<void(qint64 rowId)> beforeUpdate;
    std::vector<qint64> added, updated, results;
};

// Stores the words (and results) in the dictionary in one transaction. An update replaces
// the texts the source gives and keeps the others. Throws db::DatabaseError when the file
// refuses the writes; nothing is stored then.
Summary importInto(sqlite3 *db, const ReadResult &data, Duplicates duplicates, const Progress &progress = {},
                   ImportLog *log = nullptr);
// Delimited text's rows straight from its bytes, as the mapping places them; the summary
// tells the problems toRecords would.
Summary importInto(sqlite3 *db, const DelimitedBytes &source, const ColumnMap &map, Duplicates duplicates,
                   const Progress &progress = {}, ImportLog *log = nullptr);
// The same into a dictionary file of its own connection. Should the import fail (a full
// disk), the file is rolled back before this returns, not left with a hot journal.
Summary importIntoFile(const QString &path, const ReadResult &data, Duplicates duplicates, const Progress &progress = {});
Summary importIntoFile(const QString &path, const DelimitedBytes &source, const ColumnMap &map, Duplicates duplicates,
                       const Progress &progress = {});

// A copy of the open file as Name.mdb.bak beside it, replacing an earlier one; made with
// SQLite's backup, so words still in the write-ahead log are in it too.
void backupBeside(sqlite3 *db, const QString &path);

// Every word of a dictionary file, in the order the file holds them.
std::vector<WordRecord> readDictionary(sqlite3 *db);

// Writes a dictionary file's words as delimited text straight from the file, in the order it
// holds them; false with the device's error when a write fails.
bool writeDictionaryDelimited(sqlite3 *db, QIODevice &out);

// A new dictionary file as a copy of the template; false when the target exists or the copy
// fails (nothing is left behind then). Removing it again: db::removeDatabaseFile.
bool createFromTemplate(const QString &templatePath, const QString &target, QString &error);

// The formats, chosen by a file's extension (and, for .mdb, its header).
enum class Format { Dictionary, Access, Delimited, TrainerCsv, Kvtml, Unknown };
Format formatFor(const QString &path, bool reading);
QString formatName(Format format);

// Reads any of the formats into records (a program dictionary through SQLite). Only a
// regular file is read, and text files only up to kMaxSourceBytes.
ReadResult readFile(const QString &path, Format format, const DelimitedOptions &delimited = {},
                    const QString &codePage = QStringLiteral("windows-1252"), const KeepGoing &keepGoing = {});

} // namespace interchange
