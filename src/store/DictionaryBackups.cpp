// SPDX-License-Identifier: GPL-3.0-or-later
// The open dictionary's backup copies: one before a change when due, and a restore from one.
#include "Dictionary.h"
#include "platform/Translate.h"
#include "OpenDatabase.h"
#include "db/DatabaseError.h"
#include "db/SharedFile.h"
#include "db/Statement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <cstdio>
#include <memory>
#include <sqlite3.h>

namespace store {

void Dictionary::checkpointIfOpen(const QString &path)
{
    if (!m_connection.isOpen()
        || QFileInfo(m_connection.databasePath()).canonicalFilePath() != QFileInfo(path).canonicalFilePath())
        return;
    // A copy still being made reads the file as it was before, and no checkpoint gets past
    // that read: the latest words would stay in the log, out of a file copied from this one.
    QString error;
    if (!m_backups.finish(&error))
        noticeBackupFailure(error);
    m_connection.checkpoint();
}

void Dictionary::beforeChange(bool always)
{
    // A file that cannot be written gets no copy: the change fails with its own message.
    if (!m_connection.isOpen() || m_connection.isReadOnly())
        return;
    QString error;
    if (!m_backups.beforeChange(m_connection.databasePath(), always, error))
        m_backupProblem = error; // said by transact once the change is in
}

void Dictionary::noticeBackupFailure(const QString &error)
{
    if (m_backupNoticed)
        return;
    m_backupNoticed = true;
    emit backupFailed(Lexmira::tr("%1\n\nThe change is made all the same; backups are tried again later.").arg(error));
}

void Dictionary::restore(const QString &copyPath)
{
    m_words.checkBrowseMode();
    const bool closed = !m_connection.isOpen();
    const QString path = closed ? requestedPath() : m_connection.databasePath();
    const QString name = closed ? m_requested : m_fileName;
    if (path.isEmpty())
        throw db::DatabaseError(Lexmira::tr("No dictionary is open."));
    const QString shown = QDir::toNativeSeparators(copyPath);
    // The chosen copy is read and checked before anything is made or thinned: the copy made
    // next must not thin it away, and one that is no whole dictionary replaces nothing.
    const QString staged = path + QStringLiteral(".restoring");
    QFile::remove(staged);
    const auto removeStaged = qScopeGuard([&staged] { QFile::remove(staged); });
    if (db::copyToNewFile(copyPath, staged) != db::CopyResult::Copied)
        throw db::DatabaseError(Lexmira::tr("The copy %1 cannot be read.").arg(shown));
    checkCopy(staged, shown);
    if (closed) {
        restoreUnopened(staged, path, copyPath);
        open(name);
        return;
    }
    // The dictionary as it is now is kept first: without that copy nothing is replaced.
    m_backups.backUp(handle(), path, copyPath);
    m_words.close();
    // Copied into the open file through SQLite, as one write: another program with the file
    // open sees the whole copy or none of it, and no log of its is removed under it.
    sqlite3 *opened = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(staged).constData(), &opened, SQLITE_OPEN_READONLY, nullptr);
    const std::unique_ptr<sqlite3, int (*)(sqlite3 *)> source(opened, sqlite3_close);
    auto copyIn = [&] {
        sqlite3_backup *backup = sqlite3_backup_init(handle(), "main", source.get(), "main");
        if (!backup)
            return sqlite3_extended_errcode(handle());
        const int stepped = sqlite3_backup_step(backup, -1);
        const int finished = sqlite3_backup_finish(backup);
        return stepped == SQLITE_DONE ? finished : stepped;
    };
    int copied = rc == SQLITE_OK ? copyIn() : rc;
    if ((copied & 0xFF) == SQLITE_READONLY && !m_connection.isReadOnly()) {
        // A log does not take pages of another size: the copy goes in with a rollback journal.
        sqlite3_exec(handle(), "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
        copied = copyIn();
    }
    if (copied != SQLITE_OK) {
        // Nothing was replaced: the words and the history stay as they were.
        m_connection.enableWriteAheadLog();
        m_words.open();
        const bool busy = (copied & 0xFF) == SQLITE_BUSY || (copied & 0xFF) == SQLITE_LOCKED;
        throw db::DatabaseError(busy ? db::busyMessage() : Lexmira::tr("%1 cannot be replaced.").arg(QDir::toNativeSeparators(path)));
    }
    open(name); // the words read anew, the history afresh
}

// The dictionary could not be opened (damaged, foreign): its file is kept byte for byte among
// the copies, then the checked copy takes its place whole, by a rename.
void Dictionary::restoreUnopened(const QString &staged, const QString &path, const QString &copyPath)
{
    if (QFileInfo::exists(path)) {
        QString kept;
        QString why;
        if (!m_backups.keepFile(path, copyPath, kept, why))
            throw db::DatabaseError(why);
    }
    // Its log and index belong to the file that goes: played into the copy they would damage it.
    QFile::remove(path + QStringLiteral("-wal"));
    QFile::remove(path + QStringLiteral("-shm"));
    QFile::remove(path + QStringLiteral("-journal"));
    if (std::rename(QFile::encodeName(staged).constData(), QFile::encodeName(path).constData()) != 0)
        throw db::DatabaseError(Lexmira::tr("%1 cannot be replaced.").arg(QDir::toNativeSeparators(path)));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
}

} // namespace store
