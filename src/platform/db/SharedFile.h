#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QByteArray>
#include <QString>
#include <memory>

struct sqlite3_file;
class QIODevice;

namespace db {

// A file that a connection of this process may have open, read without disturbing it.
// On POSIX systems closing any descriptor of a file drops every lock the process holds on
// it, SQLite's included: another program then takes itself for the file's last user, moves
// the write-ahead log in and deletes it, and whatever this process writes next goes to a
// log nobody reads again. Opened through SQLite's own file layer, the descriptor is closed
// as SQLite closes its own: kept until the last lock on the file is gone.
// Every read of a dictionary file outside a connection goes through this.
class SharedFile
{
public:
    explicit SharedFile(const QString &path);
    ~SharedFile();
    SharedFile(const SharedFile &) = delete;
    SharedFile &operator=(const SharedFile &) = delete;

    bool isOpen() const { return m_file != nullptr; }
    QString errorString() const { return m_error; }
    qint64 size() const { return m_size; }
    // Up to n bytes from offset (fewer at the end of the file); empty at the end, or on an
    // error, which errorString() then names.
    QByteArray read(qint64 offset, qint64 n);
    // The whole file into a device, a megabyte at a time.
    bool copyTo(QIODevice &to);

private:
    QByteArray m_name; // SQLite keeps a pointer to it until the file is closed
    std::unique_ptr<char[]> m_storage;
    sqlite3_file *m_file = nullptr;
    qint64 m_size = -1;
    QString m_error;
};

// The first bytes of a file, read as above; empty when it cannot be read.
QByteArray readHead(const QString &path, qint64 n);

enum class CopyResult { Copied, TargetExists, SourceUnreadable, TargetUnwritable };

// Copies a database file (a template, perhaps the open dictionary) to a new file, read as
// above. The copy is written under a temporary name beside the target and moved into place
// only when complete, and never replaces an existing file. Where the file system has no
// hard links (or hardLinks is false) the name is created exclusively and the copy written into it.
CopyResult copyToNewFile(const QString &source, const QString &target, bool hardLinks = true);

} // namespace db
