// SPDX-License-Identifier: GPL-3.0-or-later
#include "IniFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

QString decode(const QByteArray &b)
{
    // The file's own byte-order mark is removed when it is loaded; one at the start of a
    // value is part of the value.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return utf8(b);
}

// "[name]" lines open a section; returns false for any other line.
bool sectionName(const QByteArray &line, QString &name)
{
    const QByteArray t = line.trimmed();
    if (!t.startsWith('['))
        return false;
    const qsizetype close = t.indexOf(']');
    if (close < 0)
        return false;
    name = decode(t.mid(1, close - 1)).trimmed();
    return true;
}

bool keyLine(const QByteArray &line, QString &key, QByteArray &value)
{
    const qsizetype eq = line.indexOf('=');
    if (eq <= 0)
        return false;
    const QByteArray k = line.left(eq).trimmed();
    if (k.isEmpty() || k.startsWith(';') || k.startsWith('#'))
        return false;
    key = decode(k);
    value = line.mid(eq + 1);
    return true;
}

QString cleanValue(const QByteArray &raw)
{
    QString v = decode(raw.trimmed());
    // A value in matching quotes is read without them, as the private-profile reader does.
    if (v.size() >= 2 && (v.front() == v.back()) && (v.front() == QLatin1Char('"') || v.front() == QLatin1Char('\'')))
        v = v.mid(1, v.size() - 2);
    if (v.size() > IniFile::kMaxValueLength)
        v.truncate(IniFile::kMaxValueLength);
    return v;
}

} // namespace

namespace {

// A write goes to "<name>.<pid>-<n>.lexmira-tmp" beside the file and is renamed over it.
const QLatin1String kTemporarySuffix(".lexmira-tmp");

} // namespace

bool IniFile::existsUnreadable(QString *reason) const
{
    const QFileInfo info(m_path);
    if (!info.exists() && !info.isSymLink())
        return false;
    QFile file(m_path);
    if (!info.isDir() && file.open(QIODevice::ReadOnly))
        return false;
    if (reason)
        *reason = info.isDir() ? QStringLiteral("it is a folder") : file.errorString();
    return true;
}

namespace {

// The process that wrote a temporary file, from its name; 0 when the name holds none.
qint64 writerOf(const QString &temporary, const QString &fileName)
{
    const QString middle = temporary.mid(fileName.size() + 1).chopped(kTemporarySuffix.size());
    bool ok = false;
    const qint64 pid = middle.section(QLatin1Char('-'), 0, 0).toLongLong(&ok);
    return ok && pid > 0 ? pid : 0;
}

bool processRuns(qint64 pid)
{
#ifdef Q_OS_UNIX
    if (pid == QCoreApplication::applicationPid())
        return false; // this process writes nothing while it starts
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
#else
    Q_UNUSED(pid)
    return true; // the age alone decides
#endif
}

} // namespace

void IniFile::removeStaleTemporaries() const
{
    const QFileInfo info(m_path);
    const QDir dir = info.absoluteDir();
    // A writer that no longer runs left it, whatever its age; one that runs (or a number
    // used again by another program) owns it for a minute at most.
    const QDateTime cutoff = QDateTime::currentDateTimeUtc().addSecs(-60);
    for (const QFileInfo &t : dir.entryInfoList({info.fileName() + QStringLiteral(".*") + kTemporarySuffix},
                                                 QDir::Files | QDir::Hidden | QDir::System)) {
        const qint64 writer = writerOf(t.fileName(), info.fileName());
        if ((writer != 0 && !processRuns(writer)) || t.lastModified().toUTC() < cutoff)
            QFile::remove(t.absoluteFilePath());
    }
}

IniFile::Lines IniFile::load(bool *unreadable) const
{
    Lines l;
    QFile file(m_path);
    if (unreadable)
        *unreadable = false;
    if (!file.open(QIODevice::ReadOnly)) {
        if (unreadable)
            *unreadable = existsUnreadable();
        return l;
    }
    QByteArray data = file.readAll();
    if (data.startsWith("\xEF\xBB\xBF")) {
        l.bom = data.left(3);
        data.remove(0, 3);
    }
    if (data.isEmpty())
        return l;
    const qsizetype firstNl = data.indexOf('\n');
    l.eol = (firstNl > 0 && data.at(firstNl - 1) == '\r') ? QByteArray("\r\n") : QByteArray("\n");
    l.endsWithEol = data.endsWith('\n');
    l.lines = data.split('\n');
    if (l.endsWithEol)
        l.lines.removeLast();
    for (QByteArray &line : l.lines)
        if (line.endsWith('\r'))
            line.chop(1);
    return l;
}

int IniFile::findKey(const Lines &l, const QString &section, const QString &key, int *sectionLine, int *sectionEnd)
{
    *sectionLine = -1;
    *sectionEnd = -1;
    const QString wantedSection = section.trimmed();
    const QString wantedKey = key.trimmed();
    bool inSection = false;
    for (int i = 0; i < l.lines.size(); ++i) {
        QString name;
        if (sectionName(l.lines[i], name)) {
            if (inSection) {
                *sectionEnd = i;
                return -1;
            }
            // The first section of that name counts; later ones are never read.
            if (*sectionLine < 0 && name.compare(wantedSection, Qt::CaseInsensitive) == 0) {
                inSection = true;
                *sectionLine = i;
            }
            continue;
        }
        if (!inSection)
            continue;
        QString k;
        QByteArray v;
        if (keyLine(l.lines[i], k, v) && k.compare(wantedKey, Qt::CaseInsensitive) == 0)
            return i;
    }
    if (inSection)
        *sectionEnd = int(l.lines.size());
    return -1;
}

QString IniFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const Lines l = load();
    int sectionLine, sectionEnd;
    const int i = findKey(l, section, key, &sectionLine, &sectionEnd);
    if (i < 0)
        return defaultValue.left(kMaxValueLength);
    QString k;
    QByteArray v;
    keyLine(l.lines[i], k, v);
    return cleanValue(v);
}

bool IniFile::parseInteger(const QString &text, int &value)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    bool negative = false;
    if (t.front() == QLatin1Char('-') || t.front() == QLatin1Char('+')) {
        negative = t.front() == QLatin1Char('-');
        t.remove(0, 1);
    }
    bool hex = false;
    if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        hex = true;
        t.remove(0, 2);
    } else if (t.startsWith(QLatin1Char('$'))) {
        hex = true;
        t.remove(0, 1);
    }
    if (t.isEmpty())
        return false;
    for (QChar c : t) {
        const bool ok = hex ? QStringLiteral("0123456789abcdefABCDEF").contains(c) : c.isDigit() && c.unicode() < 128;
        if (!ok)
            return false;
    }
    if (hex) {
        // Eight hex digits fill the 32 bits, as colours such as $FF000000 do.
        bool ok = false;
        const qulonglong u = t.toULongLong(&ok, 16);
        if (!ok || u > 0xFFFFFFFFull)
            return false;
        const qint64 s = qint64(qint32(quint32(u)));
        value = int(negative ? -s : s);
        return true;
    }
    bool ok = false;
    const qulonglong u = t.toULongLong(&ok, 10);
    if (!ok)
        return false;
    const qint64 s = negative ? -qint64(u) : qint64(u);
    if (u > 0x80000000ull || s < INT32_MIN || s > INT32_MAX)
        return false;
    value = int(s);
    return true;
}

int IniFile::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    int v;
    return parseInteger(readString(section, key, QString()), v) ? v : defaultValue;
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    bool unreadable = false;
    Lines l = load(&unreadable);
    const IniFileError failed(QStringLiteral("Unable to write to %1").arg(m_path));
    if (unreadable)
        throw failed; // its settings are there, only hidden from us: never replace them
    QString clean = value;
    // A line break would start a line of its own and so a key of its own.
    clean.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QByteArray line = key.trimmed().toUtf8() + '=' + clean.toUtf8();

    int sectionLine, sectionEnd;
    const int i = findKey(l, section, key, &sectionLine, &sectionEnd);
    if (i >= 0) {
        l.lines[i] = line;
    } else if (sectionLine >= 0) {
        // After the section's last key, before the blank lines that part it from the next.
        int at = sectionEnd;
        while (at - 1 > sectionLine && l.lines[at - 1].trimmed().isEmpty())
            --at;
        l.lines.insert(at, line);
    } else {
        l.lines << '[' + section.trimmed().toUtf8() + ']' << line;
    }

    QByteArray out = l.bom;
    for (int n = 0; n < l.lines.size(); ++n) {
        out += l.lines[n];
        if (n + 1 < l.lines.size() || l.endsWithEol)
            out += l.eol;
    }

    // Written beside the file under a name of our own, flushed to disk, then renamed over
    // it: a killed write leaves the old file whole and a temporary that the next start removes.
    static int counter = 0;
    const QString temporary = m_path + QStringLiteral(".%1-%2").arg(QCoreApplication::applicationPid()).arg(++counter)
                              + kTemporarySuffix;
    QFile file(temporary);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw failed;
    if (QFileInfo::exists(m_path))
        file.setPermissions(QFileInfo(m_path).permissions()); // as it was: 0600 stays private
    const bool written = file.write(out) == out.size() && file.flush() && ::fsync(file.handle()) == 0;
    file.close();
    if (!written || std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(m_path).constData()) != 0) {
        QFile::remove(temporary);
        throw failed;
    }
}



void IniFile::writeInteger(const QString &section, const QString &key, int value)
{
    writeString(section, key, QString::number(value));
}
