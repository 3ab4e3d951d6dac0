// SPDX-License-Identifier: GPL-3.0-or-later
#include "Jet.h"
#include "platform/Translate.h"
#include "db/SharedFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <limits>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif
#ifdef Q_OS_LINUX
#include <sys/prctl.h>
#endif

namespace interchange {

namespace {
QString g_helper;

// The helper's escapes: \\ \t \n \r.
QString unescape(const QByteArray &field)
{
    QByteArray out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 1 < field.size()) {
            const char c = field[++i];
            out += c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c;
        } else {
            out += field[i];
        }
    }
    return QString::fromUtf8(out);
}

QString damagedMessage() { return Lexmira::tr("The Access file could not be read; it may be damaged."); }

// Turkish text of a Jet 3 file read as Western (windows-1252): ı ş ğ İ Ş Ğ come out as
// ý þ ð Ý Þ Ð, which Western languages hardly use. Half a percent of the letters is telling.
bool looksTurkishReadAsWestern(const std::vector<WordRecord> &words)
{
    qint64 letters = 0, telling = 0;
    const size_t sample = std::min<size_t>(words.size(), 5000);
    for (size_t i = 0; i < sample; ++i) {
        const WordRecord &w = words[i];
        for (const QString *t : {&w.word, &w.defForTest, &w.definition, &w.example})
            for (QChar c : *t) {
                if (!c.isLetter())
                    continue;
                ++letters;
                switch (c.unicode()) {
                case 0xFD: case 0xFE: case 0xF0: case 0xDD: case 0xDE: case 0xD0: ++telling; break;
                default: break;
                }
            }
    }
    return telling >= 3 && telling * 200 >= letters;
}

} // namespace

void setJetHelperPath(const QString &path) { g_helper = path; }

QString jetHelperPath()
{
    if (!g_helper.isEmpty())
        return g_helper;
    // A helper, not a command: the build keeps it beside the programs, an install in
    // lib/lexmira beside bin.
    const QString programs = QCoreApplication::applicationDirPath();
    const QString beside = programs + QStringLiteral("/lexmira-jet-reader");
    if (QFileInfo(beside).isExecutable())
        return beside;
    return programs + QStringLiteral("/../lib/lexmira/lexmira-jet-reader");
}

bool isJetFile(const QString &path)
{
    // Perhaps the open dictionary itself: read beside its connection (a pipe is never opened).
    const QByteArray head = db::readHead(path, 19);
    return head.size() == 19 && head.startsWith(QByteArray("\x00\x01\x00\x00", 4))
           && (head.mid(4) == "Standard Jet DB" || head.mid(4) == "Standard ACE DB");
}

JetLimits JetLimits::defaults()
{
    JetLimits limits;
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer reserves terabytes of address space for its shadow memory: a limit on
    // it would stop a helper built with it before it starts.
    limits.memoryBytes = 0;
#else
    // The helper reads one table at a time, a page at a time: 256 MiB is many times what a
    // whole real file needs, and a damaged one that makes it grow ends here.
    limits.memoryBytes = qint64(256) << 20;
#endif
    return limits;
}

ReadResult parseJetOutput(const QByteArray &out, int exitCode, const QString &codePage)
{
    ReadResult result;
    QStringList tables;
    int line = 0;
    qint64 expected = -1;
    bool jet3 = false;
    qsizetype pos = 0;
    while (pos < out.size()) {
        qsizetype end = out.indexOf('\n', pos);
        if (end < 0)
            end = out.size();
        const QByteArray l = out.mid(pos, end - pos);
        pos = end + 1;
        if (l.isEmpty())
            continue;
        const QList<QByteArray> f = l.split('\t');
        const QByteArray kind = f.value(0);
        if (kind == "E") {
            result = ReadResult();
            result.error = unescape(f.value(1)).trimmed();
            if (result.error.isEmpty())
                result.error = damagedMessage();
            return result;
        }
        if (kind == "T") {
            tables << unescape(f.value(1));
        } else if (kind == "V") {
            jet3 = f.value(1) == "3";
        } else if (kind == "N") {
            bool ok = false;
            expected = f.value(1).toLongLong(&ok);
            if (!ok)
                expected = -1;
        } else if (kind == "W") {
            ++line;
            ++result.rowsRead;
            // A column the table lacks comes as "-": null, not empty.
            auto text = [&](int i) { return f.value(i) == "-" ? QString() : unescape(f.value(i).mid(1)); };
            WordRecord w{text(1), text(2), text(3), text(4), line};
            if (w.word.trimmed().isEmpty()) {
                result.problems.push_back({line, Lexmira::tr("no word")});
                continue;
            }
            result.words.push_back(std::move(w));
        } else if (kind == "R") {
            result.results.push_back({unescape(f.value(1)).toInt(), unescape(f.value(2)).toInt(), unescape(f.value(3)),
                                      unescape(f.value(4))});
        }
    }
    if (exitCode == 3) {
        result = ReadResult();
        result.error = tables.isEmpty()
            ? Lexmira::tr("The Access file has no table Words, and no other tables.")
            : Lexmira::tr("The Access file has no table Words. Its tables: %1.").arg(tables.join(QStringLiteral(", ")));
        return result;
    }
    if (exitCode != 0) {
        result = ReadResult();
        result.error = damagedMessage();
        return result;
    }
    // The table says how many rows it has: fewer read means pages of it are damaged, and a
    // part of the words must not pass for all of them.
    if (expected >= 0 && result.rowsRead != expected) {
        const int read = result.rowsRead;
        result = ReadResult();
        result.error = Lexmira::tr("The Access file is damaged: its table Words has %1 rows, of which %2 could be read.")
                           .arg(expected)
                           .arg(read);
        return result;
    }
    if (jet3 && codePage.compare(QLatin1String("windows-1252"), Qt::CaseInsensitive) == 0
        && looksTurkishReadAsWestern(result.words))
        result.suggestedCodePage = QStringLiteral("windows-1254");
    return result;
}

ReadResult readJet(const QString &path, const QString &codePage, const JetLimits &limits, const KeepGoing &keepGoing)
{
    ReadResult result;
    if (!checkSourceFile(path, result.error, std::numeric_limits<qint64>::max()))
        return result;
    QProcess helper;
    helper.setProgram(jetHelperPath());
    helper.setArguments({path, codePage});
    helper.setStandardErrorFile(QProcess::nullDevice());
#ifdef Q_OS_UNIX
    const qint64 memory = limits.memoryBytes;
    const rlim_t cpuSeconds = rlim_t(limits.timeoutMs / 1000 + 5);
    helper.setChildProcessModifier([memory, cpuSeconds] {
        // In the child, before the helper runs: only calls that are safe there.
        if (memory > 0) {
            const rlimit space{rlim_t(memory), rlim_t(memory)};
            ::setrlimit(RLIMIT_AS, &space);
        }
        // Should this program end first, the helper cannot go on alone.
        const rlimit cpu{cpuSeconds, cpuSeconds};
        ::setrlimit(RLIMIT_CPU, &cpu);
#ifdef Q_OS_LINUX
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
#endif
    });
#endif
    helper.start();
    if (!helper.waitForStarted(10000)) {
        result.error = Lexmira::tr("The Access reader (%1) could not be started.").arg(jetHelperPath());
        return result;
    }
    helper.closeWriteChannel();
    auto stop = [&helper](const QString &why) {
        helper.kill();
        helper.waitForFinished(5000);
        ReadResult stopped;
        stopped.error = why;
        return stopped;
    };
    // The output is taken as it comes, so that its size is known at every moment, and the
    // caller is asked between pieces whether to go on (a window keeps drawing meanwhile).
    QByteArray out;
    QElapsedTimer clock, asked;
    clock.start();
    asked.start();
    for (;;) {
        const bool more = helper.waitForReadyRead(100);
        out += helper.readAllStandardOutput();
        if (out.size() > limits.outputBytes)
            return stop(Lexmira::tr("The Access reader gave more than %1 of text; the file may be damaged.")
                            .arg(sizeText(limits.outputBytes)));
        if (!more && helper.state() == QProcess::NotRunning)
            break;
        if (clock.elapsed() > limits.timeoutMs)
            return stop(Lexmira::tr("Reading the Access file took too long; it may be damaged."));
        if (keepGoing && asked.elapsed() >= 50) {
            asked.restart();
            if (!keepGoing())
                return stop(Lexmira::tr("Reading the Access file was cancelled."));
        }
    }
    out += helper.readAllStandardOutput();
    if (out.size() > limits.outputBytes)
        return stop(Lexmira::tr("The Access reader gave more than %1 of text; the file may be damaged.")
                        .arg(sizeText(limits.outputBytes)));
    if (helper.exitStatus() != QProcess::NormalExit) {
        result.error = damagedMessage();
        return result;
    }
    return parseJetOutput(out, helper.exitCode(), codePage);
}

} // namespace interchange
