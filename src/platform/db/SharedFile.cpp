// SPDX-License-Identifier: GPL-3.0-or-later
#include "SharedFile.h"
#include "Statement.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QTemporaryFile>
#include <algorithm>
#include <cerrno>
#include <sqlite3.h>
#include <unistd.h>

namespace db {

SharedFile::SharedFile(const QString &path)
{
    // A pipe or a device is never opened: reading one may wait for ever.
    if (!QFileInfo(path).isFile()) {
        m_error = QStringLiteral("not a regular file");
        return;
    }
    sqlite3_vfs *vfs = sqlite3_vfs_find(nullptr);
    if (!vfs || sqlite3_initialize() != SQLITE_OK) {
        m_error = QStringLiteral("no file layer");
        return;
    }
    // SQLite reads past a file name's end for its parameters: they end with empty strings.
    m_name = QFile::encodeName(path);
    m_name.append(4, '\0');
    m_storage = std::make_unique<char[]>(size_t(vfs->szOsFile));
    auto *file = reinterpret_cast<sqlite3_file *>(m_storage.get());
    int outFlags = 0;
    // As a database: the layer then shares what it knows of the file with the connections.
    const int rc = vfs->xOpen(vfs, m_name.constData(), file, SQLITE_OPEN_READONLY | SQLITE_OPEN_MAIN_DB, &outFlags);
    if (rc != SQLITE_OK) {
        if (file->pMethods)
            file->pMethods->xClose(file);
        m_error = QString::fromUtf8(sqlite3_errstr(rc));
        return;
    }
    m_file = file;
    sqlite3_int64 size = 0;
    if (m_file->pMethods->xFileSize(m_file, &size) == SQLITE_OK)
        m_size = size;
}

SharedFile::~SharedFile()
{
    if (m_file)
        m_file->pMethods->xClose(m_file);
}

QByteArray SharedFile::read(qint64 offset, qint64 n)
{
    if (!m_file || offset < 0 || n <= 0 || offset >= m_size)
        return {};
    const qint64 length = std::min(n, m_size - offset);
    QByteArray data(length, Qt::Uninitialized);
    const int rc = m_file->pMethods->xRead(m_file, data.data(), int(length), offset);
    if (rc == SQLITE_OK)
        return data;
    // A file that shrank since its size was taken is an error, not the zeros SQLite fills in.
    m_error = QString::fromUtf8(sqlite3_errstr(rc));
    return {};
}

bool SharedFile::copyTo(QIODevice &to)
{
    if (!m_file)
        return false;
    constexpr qint64 kChunk = 1 << 20;
    for (qint64 offset = 0; offset < m_size; offset += kChunk) {
        const QByteArray chunk = read(offset, kChunk);
        if (chunk.isEmpty())
            return false;
        if (to.write(chunk) != chunk.size()) {
            m_error = to.errorString();
            return false;
        }
    }
    return true;
}

QByteArray readHead(const QString &path, qint64 n)
{
    SharedFile file(path);
    return file.read(0, n);
}

namespace {

// Into a name made exclusively, so an existing file is never replaced; removed again if the
// copy fails, so no half file stays.
bool copyIntoNewName(QFile &from, const QString &target)
{
    QFile to(target);
    if (!from.seek(0) || !to.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    bool ok = true;
    QByteArray chunk;
    while (ok && !(chunk = from.read(1 << 20)).isEmpty())
        ok = to.write(chunk) == chunk.size();
    ok = ok && from.error() == QFileDevice::NoError && to.flush() && ::fsync(to.handle()) == 0;
    to.close();
    if (!ok)
        QFile::remove(target);
    return ok;
}

} // namespace

CopyResult copyToNewFile(const QString &source, const QString &target, bool hardLinks)
{
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
        return CopyResult::TargetExists;
    SharedFile in(source);
    if (!in.isOpen())
        return CopyResult::SourceUnreadable;
    QTemporaryFile out(QFileInfo(target).absolutePath() + QStringLiteral("/.lexmira-new-XXXXXX"));
    if (!out.open())
        return CopyResult::TargetUnwritable;
    if (!in.copyTo(out) || !out.flush())
        return CopyResult::TargetUnwritable;
    // A journal left by a file of this name that is gone would be played back into this one.
    removeOrphanedCompanions(target);
    ::fsync(out.handle());
    // A hard link is made only where no file of that name exists: nothing is replaced,
    // even by a file that appears meanwhile.
    if (hardLinks && ::link(QFile::encodeName(out.fileName()).constData(), QFile::encodeName(target).constData()) == 0) {
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        return CopyResult::Copied; // the temporary name goes with `out`
    }
    if (hardLinks && errno == EEXIST)
        return CopyResult::TargetExists;
    // FAT, exFAT and some network shares have no hard links.
    return copyIntoNewName(out, target) ? CopyResult::Copied : CopyResult::TargetUnwritable;
}

} // namespace db
