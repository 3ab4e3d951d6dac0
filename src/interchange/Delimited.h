// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Records.h"

#include <QByteArray>
#include <QStringList>

#include <map>
#include <optional>

namespace interchange {

// Spreadsheet and flash-card text: fields split by a separator, optionally in double quotes
// (which may then hold separators, line breaks and "" for a quote), with header lines such
// as #separator:tab, #html:true and #columns:Word<TAB>... at the top.
struct DelimitedOptions {
    std::optional<QChar> separator;  // else the header's, else guessed
    std::optional<bool> html;        // else the header's, else false
    // The vocabulary trainers' CSV: no quoting at all, and "Title:"/"Author:" lines first.
    bool plainCsv = false;
};

struct DelimitedTable {
    QChar separator;
    bool separatorFromHeader = false;
    bool html = false;
    QStringList columns;              // from #columns:, else empty
    // Columns of the notes' own data ("#guid column:1" and the like), 0-based: never a field.
    std::map<int, QString> metadata;
    std::vector<QStringList> rows;    // every row as read, before padding
    std::vector<int> lines;           // the line each row starts on
    QString error;
};

// Which field goes where; -1 for a field the file does not give.
struct ColumnMap {
    int word = 0, defForTest = 1, definition = 2, example = 3;
};

// Decodes UTF-8 (a BOM accepted), or UTF-16 that starts with its byte-order mark, as
// spreadsheets save "Unicode text"; an error for anything else.
bool decodeText(const QByteArray &bytes, QString &text, QString &error);

DelimitedTable parseDelimited(const QString &text, const DelimitedOptions &options = {});
// The same without the rows: the header lines, the separator (guessed from the data's first
// lines, which the text must hold) and where the data starts, in characters and as a line.
DelimitedTable parseDelimitedHeader(const QString &text, const DelimitedOptions &options, qsizetype &dataStart, int &dataLine);
// The separator that splits the first lines into the most consistent number of fields:
// tab, |, ; or , (never : or a blank, which appear inside ordinary text).
QChar guessSeparator(const QString &text, bool quoting = true);
// "tab", "comma", "semicolon", "pipe", "space" or the character itself; stray trailing
// separators (a spreadsheet's "Comma,,") are ignored. Null when not a separator.
QChar separatorFromName(const QString &name);
QString separatorName(QChar separator);

// The columns matched by name (Word, DefForTest, Definition, Example, letter case ignored),
// otherwise by position among the columns that are not the notes' own data.
ColumnMap mapColumns(const DelimitedTable &table);
// The same for a table whose rows have that many fields (fieldCount's answer).
ColumnMap mapColumns(const DelimitedTable &table, int fieldCount);
// The number of fields a row has: the columns', else the most common among the rows.
int fieldCount(const DelimitedTable &table);
// The number of columns a mapping may choose from: rows longer than the rest count too.
int columnCount(const DelimitedTable &table);

// Rows to words: short rows padded, HTML turned into text when the file says so. Rows without
// a word are left out as problems; so is every text the mapping leaves out, by column or, for
// a row longer than the rest, by line, so that nothing of the file goes unreported.
ReadResult toRecords(const DelimitedTable &table, const ColumnMap &map);

// What stays out of an import, as toRecords reports it: the notes' own data and the columns the
// mapping leaves out first, then rows without a word and longer rows by their lines.
std::vector<Problem> leftOutProblems(const std::map<int, QString> &metadata, const std::map<int, int> &leftOut,
                                     const std::vector<Problem> &noWord, const std::vector<Problem> &longRows);
Problem longRowProblem(int line, qsizetype fields, int columns, const QStringList &beyond);

// <br> to a line break, other tags dropped, entities decoded.
QString htmlToText(const QString &html);

// Reads a whole file of delimited text.
ReadResult readDelimited(const QByteArray &bytes, const DelimitedOptions &options = {});

// UTF-8 without BOM, tab-separated, HTML, with the header lines.
QByteArray writeDelimited(const std::vector<WordRecord> &words);
// The same, a piece at a time: the header lines, and one field of UTF-8 text (a line's first
// field says so, for the rule about '#').
QByteArray delimitedHeader();
void appendDelimitedField(QByteArray &out, const char *utf8, qsizetype length, bool first);

} // namespace interchange
