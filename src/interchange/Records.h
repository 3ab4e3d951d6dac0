#pragma once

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

// Line breaks (CR LF, LF or CR) as the program's memos store them: CR LF. A null text stays null.
QString storedLineBreaks(const QString &text);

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
    bool ok() const { return error.isEmpty(); }
};

} // namespace interchange
