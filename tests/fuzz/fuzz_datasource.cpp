// libFuzzer target: reading the "Data Source" item of a connection text. Any text must
// parse without harm; a dictionary name put in by the program must come back out.
#include "db/Connection.h"
#include "store/OpenDatabase.h"

#include <QDir>
#include <QString>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    db::Connection::dataSource(text);

    // Names without the item separator or quotes, as file names in the folder are.
    QString name = text;
    name.remove(QLatin1Char(';')).remove(QLatin1Char('"')).remove(QLatin1Char('\''));
    name = name.trimmed();
    if (name.isEmpty())
        return 0;
    const QString back = db::Connection::dataSource(store::connectionStringFor(name));
    QString expected = QStringLiteral("Database/") + name;
    expected.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (back != QDir::toNativeSeparators(expected))
        __builtin_trap();
    return 0;
}
