#include "Jet.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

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
} // namespace

void setJetHelperPath(const QString &path) { g_helper = path; }

QString jetHelperPath()
{
    return g_helper.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/lexmira-jet-reader") : g_helper;
}

bool isJetFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = f.read(19);
    return head.size() == 19 && head.startsWith(QByteArray("\x00\x01\x00\x00", 4))
           && (head.mid(4) == "Standard Jet DB" || head.mid(4) == "Standard ACE DB");
}

ReadResult readJet(const QString &path, const QString &codePage, int timeoutMs)
{
    ReadResult result;
    QProcess helper;
    helper.setProgram(jetHelperPath());
    helper.setArguments({path, codePage});
    helper.setStandardErrorFile(QProcess::nullDevice());
    helper.start();
    if (!helper.waitForStarted(10000)) {
        result.error = QStringLiteral("The Access reader (%1) could not be started.").arg(jetHelperPath());
        return result;
    }
    helper.closeWriteChannel();
    if (!helper.waitForFinished(timeoutMs)) {
        helper.kill();
        helper.waitForFinished(5000);
        result.error = QStringLiteral("Reading the Access file took too long; it may be damaged.");
        return result;
    }
    const QByteArray out = helper.readAllStandardOutput();
    if (helper.exitStatus() != QProcess::NormalExit) {
        result.error = QStringLiteral("The Access file could not be read; it may be damaged.");
        return result;
    }
    QStringList tables;
    int line = 0;
    for (const QByteArray &l : out.split('\n')) {
        if (l.isEmpty())
            continue;
        const QList<QByteArray> f = l.split('\t');
        const QByteArray kind = f.value(0);
        if (kind == "E") {
            result = ReadResult();
            result.error = unescape(f.value(1));
            return result;
        }
        if (kind == "T") {
            tables << unescape(f.value(1));
        } else if (kind == "W") {
            ++line;
            ++result.rowsRead;
            // A column the table lacks comes as "-": null, not empty.
            auto text = [&](int i) { return f.value(i) == "-" ? QString() : unescape(f.value(i).mid(1)); };
            WordRecord w{text(1), text(2), text(3), text(4), line};
            if (w.word.trimmed().isEmpty()) {
                result.problems.push_back({line, QStringLiteral("no word")});
                continue;
            }
            result.words.push_back(std::move(w));
        } else if (kind == "R") {
            result.results.push_back({unescape(f.value(1)).toInt(), unescape(f.value(2)).toInt(), unescape(f.value(3)),
                                      unescape(f.value(4))});
        }
    }
    if (helper.exitCode() == 3) {
        result.error = tables.isEmpty()
            ? QStringLiteral("The Access file has no table Words, and no other tables.")
            : QStringLiteral("The Access file has no table Words. Its tables: %1.").arg(tables.join(QStringLiteral(", ")));
        return result;
    }
    if (helper.exitCode() != 0) {
        result = ReadResult();
        result.error = QStringLiteral("The Access file could not be read; it may be damaged.");
    }
    return result;
}

} // namespace interchange
