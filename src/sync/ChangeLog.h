// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

// The change log a device writes into a sync folder and every other device reads: one record a
// line, each with its own checksum, so that a record a sync tool cut or damaged is passed over and
// nothing else is lost. Everything read is untrusted: sizes are bounded, nothing is trusted but
// what its checksum vouches for.
namespace synclog {

struct Record {
    enum class Kind { WordMade, FieldChanged, WordDeleted, ResultStored, Review };
    quint64 clock = 0;    // hybrid logical clock: milliseconds << 16 | counter
    QString device;       // the device that made the change
    quint64 sequence = 0; // its place among that device's records
    Kind kind = Kind::WordMade;
    QString word;         // the word's stable id
    QStringList values;   // what the kind carries (a field's name and new value, a review's row...)
    bool operator==(const Record &) const = default;
};

inline constexpr qsizetype kMaxRecordBytes = 1 << 20;
inline constexpr qsizetype kMaxValues = 64;
inline constexpr qint64 kMaxFileBytes = qint64(64) << 20;

// The CRC-32 a line carries of its fields.
quint32 checksum(const QByteArray &payload);
// One record as a line of the log, its newline included.
QByteArray encode(const Record &record);

struct ReadResult {
    std::vector<Record> records;
    qsizetype skipped = 0; // lines whose checksum or shape is wrong
    bool cutTail = false;  // the last line has no end yet (being written, or cut): left for later
    QString error;         // the file could not be read at all
};
ReadResult decode(const QByteArray &bytes);
// A file of the log: a regular file of at most kMaxFileBytes.
ReadResult readLogFile(const QString &path);
// The files a device writes are "<n>.log"; a sync tool's conflict copies ("3.sync-conflict-….log",
// "3 (conflicted copy ….log") and temporary files are none of them.
bool isLogFileName(const QString &name);

// The clock of the next change made here, after `last` (the latest this device has seen), at
// the wall time given: later than both, whatever the wall clock does.
quint64 nextClock(quint64 last, qint64 wallMilliseconds);

} // namespace synclog
