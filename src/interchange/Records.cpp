#include "Records.h"

namespace interchange {

QString storedLineBreaks(const QString &text)
{
    if (text.isEmpty() || (!text.contains(u'\n') && !text.contains(u'\r'))) // vectorised: most texts have none
        return text;
    QString s = text;
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(u'\r', u'\n');
    s.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    return s;
}

} // namespace interchange
