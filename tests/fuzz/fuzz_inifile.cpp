// libFuzzer target: the settings file. Any existing file content, then a write: what was
// written reads back, and every other key reads as it did before.
#include "platform/IniFile.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <cstdint>
#include <unistd.h>

namespace {

QString path()
{
    static const QString p = [] {
        const QString dir = QDir::tempPath() + QStringLiteral("/lexmira-fuzz-ini-%1").arg(::getpid());
        QDir().mkpath(dir);
        return dir + QStringLiteral("/Start.ini");
    }();
    return p;
}

// Names the program uses are plain words; draw them from a small alphabet.
QString name(uint8_t seed)
{
    static const char *const names[] = {"Font", "Colors", "StartUp File", "Last Used", "Name", "Size", "FileName", "Date",
                                        "font", "COLORS", "x", "Other"};
    return QString::fromLatin1(names[seed % 12]);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 4)
        return 0;
    const uint8_t section = data[0], key = data[1], probeSection = data[2], probeKey = data[3];
    const QByteArray rest(reinterpret_cast<const char *>(data + 4), qsizetype(size - 4));
    const qsizetype cut = rest.indexOf('\0');
    const QByteArray content = cut < 0 ? rest : rest.left(cut);
    const QString value = cut < 0 ? QString() : QString::fromUtf8(rest.mid(cut + 1)).trimmed();

    QFile f(path());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    f.write(content);
    f.close();

    IniFile ini(path());
    const bool sameKey = name(section).compare(name(probeSection), Qt::CaseInsensitive) == 0
        && name(key).compare(name(probeKey), Qt::CaseInsensitive) == 0;
    const QString other = ini.readString(name(probeSection), name(probeKey), QStringLiteral("<none>"));
    int number = 0;
    IniFile::parseInteger(value, number); // any text: no crash
    ini.writeString(name(section), name(key), value);

    // Values are read without surrounding quotes and cut at 2047 characters; a line break
    // cannot be stored.
    QString expected = value;
    expected.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    // The file trims ASCII blanks only.
    auto blank = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\v' || c == u'\f'; };
    while (!expected.isEmpty() && blank(expected.front()))
        expected.remove(0, 1);
    while (!expected.isEmpty() && blank(expected.back()))
        expected.chop(1);
    if (expected.size() >= 2 && expected.front() == expected.back()
        && (expected.front() == QLatin1Char('"') || expected.front() == QLatin1Char('\'')))
        return 0; // quoted values read without their quotes, by design
    expected.truncate(IniFile::kMaxValueLength);
    if (ini.readString(name(section), name(key), QStringLiteral("<none>")) != expected)
        __builtin_trap();
    if (!sameKey && ini.readString(name(probeSection), name(probeKey), QStringLiteral("<none>")) != other)
        __builtin_trap();
    return 0;
}
