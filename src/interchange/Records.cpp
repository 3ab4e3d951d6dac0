// SPDX-License-Identifier: GPL-3.0-or-later
#include "Records.h"

#include "db/LargePages.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace interchange {

QString sizeText(qint64 bytes)
{
    return bytes >= (qint64(1) << 20) && bytes % (qint64(1) << 20) == 0 ? QStringLiteral("%1 MiB").arg(bytes >> 20)
                                                                        : QStringLiteral("%1 bytes").arg(bytes);
}

bool checkSourceFile(const QString &path, QString &error, qint64 limit)
{
    const QFileInfo info(path); // follows links: a link to /dev/zero is a device
    if (!info.exists()) {
        error = QStringLiteral("%1 does not exist.").arg(path);
        return false;
    }
    if (!info.isFile()) {
        error = info.isDir() ? QStringLiteral("%1 is a folder, not a file.").arg(path)
                             : QStringLiteral("%1 is not a regular file (a device or a pipe, say), so it is not read.").arg(path);
        return false;
    }
    if (info.size() > limit) {
        error = QStringLiteral("%1 holds more than %2, the most that is imported at once.").arg(path, sizeText(limit));
        return false;
    }
    return true;
}

bool readSourceFile(const QString &path, QByteArray &bytes, QString &error, qint64 limit)
{
    bytes.clear();
    if (!checkSourceFile(path, error, limit))
        return false;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("%1 cannot be read: %2").arg(path, f.errorString());
        return false;
    }
    // Read to its end in pieces, one byte past the limit telling a file that grew meanwhile.
    bytes.reserve(qsizetype(std::min(f.size(), limit) + 1));
    // Large pages: a file of 50 MB read into small ones spent more time faulting than reading.
    db::adviseLargePages(bytes.data(), size_t(bytes.capacity()));
    for (;;) {
        // The room reserved first (the size the file had, and the byte that finds its end),
        // then more only if it grew.
        const qint64 spare = bytes.capacity() - bytes.size();
        const qint64 room = std::min<qint64>(limit + 1 - bytes.size(), spare > 0 ? spare : 1 << 16);
        if (room <= 0)
            break;
        const qsizetype before = bytes.size();
        bytes.resize(before + qsizetype(room));
        const qint64 got = f.read(bytes.data() + before, room);
        bytes.resize(before + qsizetype(std::max<qint64>(got, 0)));
        if (got <= 0)
            break;
    }
    if (f.error() != QFileDevice::NoError) {
        error = QStringLiteral("%1 cannot be read: %2").arg(path, f.errorString());
        bytes.clear();
        return false;
    }
    if (bytes.size() > limit) {
        error = QStringLiteral("%1 holds more than %2, the most that is imported at once.").arg(path, sizeText(limit));
        bytes.clear();
        return false;
    }
    return true;
}

} // namespace interchange
