// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Backups.h"
#include "History.h"
#include "ReadAhead.h"
#include "db/Connection.h"
#include "db/DataSet.h"
#include "interchange/Import.h"

#include <QObject>
#include <QString>
#include <QUndoStack>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace store {

// The four texts of a word; a null text is stored as NULL.
struct WordTexts {
    QString word, defForTest, definition, example;
};

// What changed in the words, for whoever shows them.
struct WordsChange {
    enum class Kind { Added, Changed, Removed, Reloaded };
    Kind kind = Kind::Reloaded;
    std::vector<qint64> ids;
    // The dataset whose own store made the change, which keeps its rows already; null when the
    // change came from elsewhere (another window, the history).
    const db::DataSet *origin = nullptr;
    // Added rows as the writer read them, every column packed, when it has them (the word list
    // takes them instead of reading each again).
    QStringList columns;
    std::vector<QByteArray> rows;
};

// The open dictionary and its one writer: the connection, the words in the current order,
// its name, and every change made to the file. Each change is one transaction, one step of
// the history (undone and redone here) and one signal; the windows call these operations and
// follow the signals, and no window writes the file itself. One object for the program, made
// first by the window set and handed to every window that works on words.
class Dictionary : public QObject, private db::RowWriter {
    Q_OBJECT
public:
    explicit Dictionary(QObject *parent = nullptr);
    ~Dictionary() override;

    static const QString kWords, kResults;
    // The statement the words are read with, in the order the program starts with.
    static const QString kWordsSql;

    // The file the program starts on, opened and read on another thread meanwhile: the first
    // open of the same file takes its connection and rows (see WordsReadAhead).
    void setReadAhead(std::unique_ptr<WordsReadAhead> readAhead);

    db::Connection &connection() { return m_connection; }
    db::Query &words() { return m_words; }
    // The name last opened, relative to the Database folder; empty before the first open.
    QString fileName() const { return m_fileName; }
    // The dictionary last asked for, opened or not, and its path: Restore offers its copies
    // when it could not be opened.
    QString requestedName() const { return m_requested; }
    QString requestedPath() const;

    // The one open sequence: a change still pending is stored first (if that fails, the old
    // dictionary stays open with it), the words close, the file is connected and checked,
    // and the words are read again in the order they had. The history starts afresh.
    // Throws db::DatabaseError.
    void open(const QString &name);
    // Nothing can be stored: the file or its folder is write-protected, or the columns of
    // Words take every name its rows could be addressed by.
    bool isReadOnly();
    // A plain copy of the file at `path` holds every word: if it is the open dictionary,
    // its write-ahead log is moved into it first.
    void checkpointIfOpen(const QString &path);

    // ---- Changes. Each throws db::DatabaseError with the file as it was.

    // A word typed by hand; its identity.
    qint64 addWord(const WordTexts &texts);
    // Words harvested from a text, only the word set, in one step. A word the dictionary holds
    // (as it compares words, the words added before it in the list too) is held, not added.
    // Should a store fail, the words are stored one by one up to the failure, which is told
    // in error; the ones stored stay, as one step.
    struct Harvest {
        QStringList added, held;
        QString error; // empty: every word was stored or held
    };
    // `fill`, when given, gives the other texts of each word added (empty ones stay NULL).
    using WordFiller = std::function<WordTexts(const QString &word)>;
    Harvest addWords(const QStringList &words, const WordFiller &fill = {});
    // A whole import as one step, after a backup copy of the file. Cancelled: nothing changes.
    interchange::Summary importWords(const interchange::ReadResult &data, interchange::Duplicates duplicates,
                                     const QString &source, const interchange::Progress &progress = {});
    // The same for delimited text, its rows read straight from its bytes.
    interchange::Summary importWords(const interchange::DelimitedBytes &text, const interchange::ColumnMap &map,
                                     interchange::Duplicates duplicates, const QString &source,
                                     const interchange::Progress &progress = {});
    // A row of another table (a test result) as one step named as given, with the rows of
    // earlier parts of the same change (a test's answers); its identity.
    qint64 addRow(const QString &table, const QStringList &columns, const std::vector<QVariant> &values,
                  const QString &stepName, std::vector<TableEdits> earlier = {});
    // A part of a change made at once but kept for a later step (a test's answer, stored with
    // its result): a row of the table inserted (id 0) or updated, in a transaction of its own.
    // The row as it was and became is added to `into`.
    qint64 writeRow(const QString &table, qint64 id, const QStringList &columns, const std::vector<QVariant> &values,
                    std::vector<TableEdits> &into);
    // Several such rows in one transaction (an answer's memory and its log row): all or none.
    struct RowWrite {
        QString table;
        qint64 id = 0;
        QStringList columns;
        std::vector<QVariant> values;
    };
    std::vector<qint64> writeRows(const std::vector<RowWrite> &rows, std::vector<TableEdits> &into);
    // Makes the parts one step of the history.
    void pushStep(const QString &name, std::vector<TableEdits> tables);
    // Statements that make a table of the program's own (no step: the table stays when its
    // rows are undone).
    void createTable(const QString &sql);
    // A dataset over another table of the file (the results) stores through here too.
    void writesThroughHere(db::DataSet &dataSet) { dataSet.setWriter(this); }

    // ---- The history of changes: cleared when another dictionary is opened.
    QUndoStack &history() { return m_history; }
    static constexpr int kHistorySteps = 100;
    // Undoes (redoes) the latest step. False, changing nothing, when a row it touched is no
    // longer as the step left it (another program changed it meanwhile); why says so.
    bool undo(QString &why);
    bool redo(QString &why);

    // ---- Backups of the file.
    Backups &backups() { return m_backups; }
    // Replaces the open dictionary with a copy, after a backup of it as it is now; opens it again.
    void restore(const QString &copyPath);

signals:
    void opened(const QString &name);
    void wordsChanged(const store::WordsChange &change);
    // Rows of another table changed (a result stored, edited or undone); origin as for words.
    void tableChanged(const QString &table, const db::DataSet *origin);
    // A backup copy could not be made; said once a session, the change went through.
    void backupFailed(const QString &message);

private:
    // One import as one step: run makes it, told where to note what it changes.
    interchange::Summary importWith(const std::function<interchange::Summary(sqlite3 *, interchange::ImportLog *)> &run,
                                    const QString &source);
    // The dataset's stores, as the one writer makes them.
    qint64 insertRow(db::DataSet &from, const QString &table, const QStringList &columns,
                     const std::vector<QVariant> &values) override;
    void updateRow(db::DataSet &from, const QString &table, qint64 id, const QStringList &columns,
                   const std::vector<QVariant> &values) override;
    void deleteRow(db::DataSet &from, const QString &table, qint64 id) override;

    sqlite3 *handle();
    void restoreUnopened(const QString &staged, const QString &path, const QString &copyPath);
    // What a change did, for the one path every change takes.
    struct Outcome {
        QString step; // the history's name for it; empty: no step of its own
        std::vector<TableEdits> tables;
        struct News {
            QString table;
            std::vector<qint64> added, changed, removed;
            const db::DataSet *origin = nullptr; // the dataset that keeps these rows already
            std::optional<TableEdits> addedRows; // added rows as read here, for the word list
        };
        std::vector<News> news;
        bool cancelled = false; // rolled back: nothing pushed or told
        enum class History { Push, Undo, Redo } history = History::Push;
    };
    enum class Backup { IfDue, Always, None };
    // Every change to the file goes through here: a backup copy when one is due, `write` in one
    // transaction (nested in a caller's, if any), then the step of the history and the news of
    // what changed. A copy that could not be made is said after the change went in. The one
    // writer outside it is WordHistory's counts of what a test asked: they are kept whether
    // or not the test's result is stored, so they are no step that could be undone.
    void transact(Backup backup, const std::function<Outcome()> &write);
    void beforeChange(bool always = false);
    void noticeBackupFailure(const QString &error); // once a session
    qint64 insertValues(const QString &table, const QStringList &columns, const std::vector<QVariant> &values);
    void updateValues(const QString &table, const QString &rowId, qint64 id, const QStringList &columns,
                      const std::vector<QVariant> &values);
    QStringList columnsOf(const QString &table);
    RowImage image(const QString &table, qint64 id);
    std::vector<RowImage> images(const QString &table, const std::vector<qint64> &ids);
    // rowId: the table's free name for the row identity (freeRowIdName), asked once by the caller.
    void setRow(const TableEdits &table, const QString &rowId, qint64 id, const RowImage &from, const RowImage &to);
    QString describe(const TableEdits &table, const RowEdit &row) const;
    bool apply(bool undo, QString &why);
    // Tells of what changed in the file, and keeps the word list true to it.
    void announce(const QString &table, const std::vector<qint64> &added, const std::vector<qint64> &changed,
                  const std::vector<qint64> &removed, const db::DataSet *origin, const TableEdits *addedRows = nullptr);
    void follow(const WordsChange &change);

    db::Connection m_connection;
    db::Query m_words{&m_connection};
    std::unique_ptr<WordsReadAhead> m_readAhead;
    QString m_fileName;
    QString m_requested;
    QUndoStack m_history;
    Backups m_backups;
    bool m_backupNoticed = false;
    QString m_backupProblem; // a copy that failed before the change now being made
};

} // namespace store

Q_DECLARE_METATYPE(store::WordsChange)
