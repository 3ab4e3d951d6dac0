// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "db/LineBreaks.h"

#include <QString>

#include <vector>

namespace interchange {

// One word as it travels between files: the four texts of a dictionary row. A null text
// is one the source does not give (an unmapped column), not an empty one.
struct WordRecord {
    QString word, defForTest, definition, example;
    int line = 0; // where it starts in the source, for messages; 0 when unknown
};

// One stored test result (Access dictionaries carry them).
struct ResultRecord {
    int totalQuestion = 0;
    int right = 0;
    QString testDate; // ISO day
    QString testName;
};

using db::storedLineBreaks; // line breaks as a dictionary stores them (platform/db)

struct Problem {
    int line = 0;
    QString text;
};

// What a reader made of a file. A non-empty error means the file could not be read at all
// and nothing of it may be imported.
struct ReadResult {
    std::vector<WordRecord> words;
    std::vector<ResultRecord> results;
    std::vector<Problem> problems; // rows left out, with their lines
    QString error;
    int rowsRead = 0;
    // A code page that would read the texts better, when the one used seems wrong.
    QString suggestedCodePage;
    bool ok() const { return error.isEmpty(); }
};

// The most a file given for import may hold; a larger one is refused with a message.
inline constexpr qint64 kMaxSourceBytes = qint64(512) << 20;
QString sizeText(qint64 bytes); // "512 MiB"

// A file meant for import is a regular file (not a device, a pipe or a folder, through a link
// or not) of at most the limit; false with a message naming the file otherwise.
bool checkSourceFile(const QString &path, QString &error, qint64 limit = kMaxSourceBytes);
// Reads such a file whole, never more than the limit however the file changes meanwhile.
bool readSourceFile(const QString &path, QByteArray &bytes, QString &error, qint64 limit = kMaxSourceBytes);

} // namespace interchange
