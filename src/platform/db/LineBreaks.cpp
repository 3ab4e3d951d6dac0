// SPDX-License-Identifier: GPL-3.0-or-later
#include "LineBreaks.h"

namespace db {

namespace {

bool hasBreaks(const QString &text)
{
    return text.contains(u'\n') || text.contains(u'\r'); // vectorised: most texts have none
}

} // namespace

QString storedLineBreaks(const QString &text)
{
    if (text.isEmpty() || !hasBreaks(text))
        return text;
    // Down to bare LF first: a CR LF already there would otherwise become CR CR LF.
    QString s = shownLineBreaks(text);
    s.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    return s;
}

QString shownLineBreaks(const QString &text)
{
    if (text.isEmpty() || !hasBreaks(text))
        return text;
    QString s = text;
    // Pairs go before single CRs, or each CR LF would show as two line breaks.
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(u'\r', u'\n');
    return s;
}

} // namespace db
