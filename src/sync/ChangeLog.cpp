// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChangeLog.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <array>

namespace synclog {

namespace {

// The position of a name is the value of its Record::Kind: encode() indexes this array with the
// kind and decodeLine() turns the position found back into one. "delete" is at 2, as WordDeleted
// is. A new kind needs its name at the same place in both lists.
const char *const kKinds[] = {"word", "field", "delete", "result", "review"};
constexpr char kVersion[] = "1";

} // namespace

// Works a byte at a time through a table that is built on the first call and kept. The register
// starts with all bits set and is inverted at the end, so empty input gives 0.
quint32 checksum(const QByteArray &bytes)
{
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    quint32 c = 0xffffffffu;
    for (char b : bytes)
        c = table[(c ^ quint8(b)) & 0xff] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

namespace {

// A field with its tabs, line ends and backslashes escaped, so that a record stays one line.
void appendEscaped(QByteArray &out, const QString &text)
{
    for (char b : text.toUtf8()) {
        switch (b) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += b;
        }
    }
}

// Undoes appendEscaped(). A lone backslash at the end or an unknown letter after one makes the
// field invalid, and then text is left as it was.
bool unescape(const QByteArray &field, QString &text)
{
    QByteArray out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field[i] != '\\') {
            out += field[i];
            continue;
        }
        if (++i == field.size())
            return false;
        switch (field[i]) {
        case '\\':
            out += '\\';
            break;
        case 't':
            out += '\t';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        default:
            return false;
        }
    }
    text = QString::fromUtf8(out);
    return true;
}

// Tests the length first (eight digits, a tab and at least one byte make 10), then the checksum,
// and only then takes the fields apart. On false the record may be half filled, so the caller has
// to drop it.
bool decodeLine(const QByteArray &line, Record &record)
{
    // "crc32 in eight hex digits", a tab, then the fields the checksum covers.
    if (line.size() < 10 || line.size() > kMaxRecordBytes || line[8] != '\t')
        return false;
    bool ok = false;
    const quint32 sum = line.left(8).toUInt(&ok, 16);
    const QByteArray payload = line.mid(9);
    if (!ok || sum != checksum(payload))
        return false;
    // Tabs inside texts were written as a backslash and a t, so each real tab here parts two
    // fields.
    const QList<QByteArray> f = payload.split('\t');
    // Version, clock, device, sequence, kind and word are always there, which makes 6; the values
    // follow, so 70 fields are the most.
    if (f.size() < 6 || f.size() > 6 + kMaxValues || f[0] != kVersion)
        return false;
    bool okClock = false, okSequence = false;
    record.clock = f[1].toULongLong(&okClock);
    record.sequence = f[3].toULongLong(&okSequence);
    if (!okClock || !okSequence || !unescape(f[2], record.device) || !unescape(f[5], record.word) || record.device.isEmpty())
        return false;
    const auto kind = std::find(std::begin(kKinds), std::end(kKinds), f[4]);
    if (kind == std::end(kKinds))
        return false;
    record.kind = Record::Kind(kind - std::begin(kKinds));
    record.values.clear();
    for (qsizetype i = 6; i < f.size(); ++i) {
        QString value;
        if (!unescape(f[i], value))
            return false;
        record.values << value;
    }
    return true;
}

} // namespace

// The checksum covers the escaped payload without the newline, the same bytes decodeLine() checks.
QByteArray encode(const Record &record)
{
    QByteArray payload = kVersion;
    payload += '\t' + QByteArray::number(record.clock) + '\t';
    appendEscaped(payload, record.device);
    payload += '\t' + QByteArray::number(record.sequence) + '\t' + kKinds[int(record.kind)] + '\t';
    appendEscaped(payload, record.word);
    for (const QString &value : record.values) {
        payload += '\t';
        appendEscaped(payload, value);
    }
    // Padding keeps the tab at index 8, where decodeLine() looks for it: a sum of 0x1a2b is
    // written as 00001a2b.
    return QByteArray::number(checksum(payload), 16).rightJustified(8, '0') + '\t' + payload + '\n';
}

ReadResult decode(const QByteArray &bytes)
{
    ReadResult result;
    qsizetype from = 0;
    while (from < bytes.size()) {
        const qsizetype end = bytes.indexOf('\n', from);
        if (end < 0) {
            result.cutTail = true; // no end yet: the writer may be in the middle of it
            break;
        }
        Record record;
        // A bad line costs only itself, as the search goes on behind its newline. An empty line
        // counts as skipped too.
        if (decodeLine(bytes.mid(from, end - from), record))
            result.records.push_back(std::move(record));
        else
            ++result.skipped;
        from = end + 1;
    }
    return result;
}

ReadResult readLogFile(const QString &path)
{
    ReadResult result;
    const QFileInfo info(path);
    // isFile() follows links, so a link to a regular file has to be refused by a test of its own.
    if (!info.isFile() || info.isSymLink()) {
        result.error = QStringLiteral("%1 is no regular file").arg(path);
        return result;
    }
    if (info.size() > kMaxFileBytes) {
        result.error = QStringLiteral("%1 is larger than %2 MiB").arg(path).arg(kMaxFileBytes >> 20);
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = file.errorString();
        return result;
    }
    // Read no more than the bound, whatever the file grew to meanwhile.
    return decode(file.read(kMaxFileBytes));
}

bool isLogFileName(const QString &name)
{
    // "12.log" matches; "3 (1).log", "a3.log" and a number of ten digits do not.
    static const QRegularExpression log(QStringLiteral("^[0-9]{1,9}\\.log$"));
    return log.match(name).hasMatch();
}

// With last at 1000 << 16 = 65536000 and the wall clock at 1000 ms or earlier, the result is
// 65536001; at 1001 ms it is 65601536. A negative time counts as 0, and the mask keeps 48 bits so
// that the shift loses none.
quint64 nextClock(quint64 last, qint64 wallMilliseconds)
{
    const quint64 wall = quint64(std::max<qint64>(0, wallMilliseconds) & 0xffffffffffffLL) << 16;
    return std::max(wall, last + 1);
}

} // namespace synclog
