#pragma once

#include "db/Connection.h"
#include "db/DataSet.h"

#include <QObject>
#include <QString>

namespace store {

// The open dictionary: its connection, its words in the current order and its name. One
// object for the program, made first by the window set and handed to every window that
// works on words; they hear of another dictionary through opened().
class Dictionary : public QObject {
    Q_OBJECT
public:
    explicit Dictionary(QObject *parent = nullptr);
    ~Dictionary() override;

    db::Connection &connection() { return m_connection; }
    db::Query &words() { return m_words; }
    // The name last opened, relative to the Database folder; empty before the first open.
    QString fileName() const { return m_fileName; }

    // The one open sequence: a change still pending is stored first (if that fails, the old
    // dictionary stays open with it), the words close, the file is connected and checked,
    // and the words are read again in the order they had. Throws db::DatabaseError.
    void open(const QString &name);
    // Nothing can be stored: the file or its folder is write-protected, or the columns of
    // Words take every name its rows could be addressed by.
    bool isReadOnly();
    // A plain copy of the file at `path` holds every word: if it is the open dictionary,
    // its write-ahead log is moved into it first.
    void checkpointIfOpen(const QString &path);

signals:
    void opened(const QString &name);

private:
    db::Connection m_connection;
    db::Query m_words{&m_connection};
    QString m_fileName;
};

} // namespace store
