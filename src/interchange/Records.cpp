#include "Records.h"

namespace interchange {

QString storedLineBreaks(const QString &text)
{
    const char16_t *p = reinterpret_cast<const char16_t *>(text.constData());
    bool breaks = false;
    for (qsizetype i = 0, n = text.size(); i < n && !breaks; ++i)
        breaks = p[i] == u'\n' || p[i] == u'\r';
    if (!breaks)
        return text;
    QString s = text;
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(u'\r', u'\n');
    s.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    return s;
}

} // namespace interchange
