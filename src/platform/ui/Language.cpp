// SPDX-License-Identifier: GPL-3.0-or-later
#include "Language.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSet>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QTranslator>
#include <QTreeWidget>
#include <QXmlStreamReader>
#include <memory>

namespace ui {

namespace {

constexpr const char *kDataProperty = "lexmiraData";
constexpr const char *kContext = "Lexmira";

Language g_language = Language::Classic;
std::unique_ptr<QTranslator> g_ours;
std::unique_ptr<QTranslator> g_qt;

struct Source {
    QString text;
    QString comment;
};

QString catalogueFile(Language language)
{
    switch (language) {
    case Language::English: return QStringLiteral(":/i18n/lexmira_en.ts");
    case Language::Turkish: return QStringLiteral(":/i18n/lexmira_tr.ts");
    case Language::Classic: break;
    }
    return QString();
}

struct Message {
    QString source, comment, translation;
};

QList<Message> parseCatalogue(Language language)
{
    QList<Message> messages;
    QFile file(catalogueFile(language));
    if (!file.open(QIODevice::ReadOnly))
        return messages;
    QXmlStreamReader xml(&file);
    Message m;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const auto name = xml.name();
        if (name == QLatin1String("message"))
            m = Message();
        else if (name == QLatin1String("source"))
            m.source = xml.readElementText();
        else if (name == QLatin1String("comment"))
            m.comment = xml.readElementText();
        else if (name == QLatin1String("translation")) {
            const bool unfinished = xml.attributes().value(QLatin1String("type")) == QLatin1String("unfinished");
            m.translation = xml.readElementText();
            if (unfinished || m.translation.isEmpty())
                m.translation = m.source;
            messages.append(m);
        }
    }
    return messages;
}

// The .ts files are small and read once each; lrelease's .qm holds no way back from a
// translation to its source, which a language change needs for texts already shown.
const QList<Message> &readCatalogue(Language language)
{
    static const QList<Message> english = parseCatalogue(Language::English);
    static const QList<Message> turkish = parseCatalogue(Language::Turkish);
    static const QList<Message> none;
    return language == Language::English ? english : language == Language::Turkish ? turkish : none;
}

const QHash<QString, Source> &reverse()
{
    static const QHash<QString, Source> map = [] {
        QHash<QString, Source> r;
        for (Language language : {Language::English, Language::Turkish})
            for (const Message &m : readCatalogue(language)) {
                r.insert(m.source, Source{m.source, m.comment});
                if (m.translation != m.source)
                    r.insert(m.translation, Source{m.source, m.comment});
            }
        return r;
    }();
    return map;
}

QString translatedWhole(const QString &shown, bool *found)
{
    const auto it = reverse().constFind(shown);
    *found = it != reverse().constEnd();
    if (!*found)
        return shown;
    return QCoreApplication::translate(kContext, it->text.toUtf8().constData(),
                                       it->comment.isEmpty() ? nullptr : it->comment.toUtf8().constData());
}

// A text composed from a catalogue text with values in place of its %1, %2...: the pattern
// of each of its wordings, and which value each group holds.
struct Composed {
    QRegularExpression pattern;
    QList<int> args;
    Source source;
};

const QList<Composed> &composed()
{
    static const QList<Composed> list = [] {
        static const QRegularExpression placeholder(QStringLiteral("%L?(\\d)"));
        QList<Composed> c;
        QSet<QString> seen;
        for (Language language : {Language::English, Language::Turkish})
            for (const Message &m : readCatalogue(language))
                for (const QString &wording : {m.source, m.translation}) {
                    if (!wording.contains(QLatin1Char('%')) || seen.contains(wording))
                        continue;
                    seen.insert(wording);
                    QString pattern;
                    QList<int> args;
                    qsizetype at = 0;
                    for (auto it = placeholder.globalMatch(wording); it.hasNext();) {
                        const auto match = it.next();
                        pattern += QRegularExpression::escape(wording.mid(at, match.capturedStart() - at));
                        pattern += QStringLiteral("(.*?)");
                        args.append(match.captured(1).toInt());
                        at = match.capturedEnd();
                    }
                    if (args.isEmpty())
                        continue;
                    pattern += QRegularExpression::escape(wording.mid(at));
                    c.append({QRegularExpression(QStringLiteral("\\A") + pattern + QStringLiteral("\\z"),
                                                 QRegularExpression::DotMatchesEverythingOption),
                              args, Source{m.source, m.comment}});
                }
        return c;
    }();
    return list;
}

QString translatedComposed(const QString &shown, bool *found)
{
    *found = false;
    for (const Composed &c : composed()) {
        const auto match = c.pattern.match(shown);
        if (!match.hasMatch())
            continue;
        QString text = QCoreApplication::translate(kContext, c.source.text.toUtf8().constData(),
                                                   c.source.comment.isEmpty() ? nullptr : c.source.comment.toUtf8().constData());
        for (int i = 0; i < c.args.size(); ++i) {
            bool known = false;
            QString value = translatedWhole(match.captured(i + 1), &known);
            const QString n = QString::number(c.args[i]);
            text.replace(QStringLiteral("%L") + n, value);
            text.replace(QLatin1Char('%') + n, value);
        }
        *found = true;
        return text;
    }
    return shown;
}

// A catalogue text, or one followed by its key ("Open another dictionary (Ctrl+O)") or by a
// value after its colon ("Question Number : 3"): the values and keys stay as they are.
QString translated(const QString &shown)
{
    bool found = false;
    QString whole = translatedWhole(shown, &found);
    if (found)
        return whole;
    if (shown.endsWith(QLatin1Char(')'))) {
        const qsizetype open = shown.lastIndexOf(QLatin1String(" ("));
        if (open > 0) {
            const QString head = translatedWhole(shown.left(open), &found);
            if (found)
                return head + shown.mid(open);
        }
    }
    for (qsizetype colon = shown.lastIndexOf(QLatin1Char(':')); colon > 0;
         colon = shown.lastIndexOf(QLatin1Char(':'), colon - 1)) {
        for (qsizetype end : {colon + 2, colon + 1}) {
            if (end > shown.size())
                continue;
            const QString head = translatedWhole(shown.left(end), &found);
            if (found)
                return head + shown.mid(end);
        }
    }
    const QString fromPattern = translatedComposed(shown, &found);
    return found ? fromPattern : shown;
}

bool isData(const QWidget *w) { return w->property(kDataProperty).toBool(); }

void visitAction(QWidget *owner, QAction *action, const std::function<void(const TextSlot &)> &visit)
{
    if (action->isSeparator())
        return;
    if (!action->text().isEmpty())
        visit({owner, "action", action->text(), [action](const QString &t) { action->setText(t); }});
    // An action's tool tip defaults to its text; only one set on purpose is a text of its own.
    if (!action->toolTip().isEmpty() && action->toolTip() != action->text()
        && action->toolTip() != QString(action->text()).remove(QLatin1Char('&')))
        visit({owner, "action tool tip", action->toolTip(), [action](const QString &t) { action->setToolTip(t); }});
    if (QMenu *menu = action->menu())
        for (QAction *a : menu->actions())
            visitAction(owner, a, visit);
}

void visitWidget(QWidget *w, bool top, const std::function<void(const TextSlot &)> &visit)
{
    auto slot = [&](const char *what, const QString &text, std::function<void(const QString &)> set) {
        if (!text.isEmpty())
            visit({w, what, text, std::move(set)});
    };
    if (top)
        slot("window title", w->windowTitle(), [w](const QString &t) { w->setWindowTitle(t); });
    slot("tool tip", w->toolTip(), [w](const QString &t) { w->setToolTip(t); });
    slot("status tip", w->statusTip(), [w](const QString &t) { w->setStatusTip(t); });
    slot("what's this", w->whatsThis(), [w](const QString &t) { w->setWhatsThis(t); });
    slot("accessible name", w->accessibleName(), [w](const QString &t) { w->setAccessibleName(t); });
    slot("accessible description", w->accessibleDescription(),
         [w](const QString &t) { w->setAccessibleDescription(t); });
    for (QAction *a : w->actions())
        visitAction(w, a, visit);
    if (auto *menu = qobject_cast<QMenu *>(w))
        slot("menu title", menu->title(), [menu](const QString &t) { menu->setTitle(t); });
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        slot("placeholder", edit->placeholderText(), [edit](const QString &t) { edit->setPlaceholderText(t); });
    if (auto *edit = qobject_cast<QPlainTextEdit *>(w))
        slot("placeholder", edit->placeholderText(), [edit](const QString &t) { edit->setPlaceholderText(t); });
    if (auto *edit = qobject_cast<QTextEdit *>(w))
        slot("placeholder", edit->placeholderText(), [edit](const QString &t) { edit->setPlaceholderText(t); });
    if (isData(w))
        return;
    if (auto *label = qobject_cast<QLabel *>(w))
        slot("text", label->text(), [label](const QString &t) { label->setText(t); });
    if (auto *button = qobject_cast<QAbstractButton *>(w))
        slot("text", button->text(), [button](const QString &t) { button->setText(t); });
    // A read-only text that is no data control (the About box, the help strip).
    if (auto *edit = qobject_cast<QPlainTextEdit *>(w); edit && edit->isReadOnly())
        slot("text", edit->toPlainText(), [edit](const QString &t) { edit->setPlainText(t); });
    if (auto *edit = qobject_cast<QTextEdit *>(w); edit && edit->isReadOnly())
        slot("text", edit->toPlainText(), [edit](const QString &t) { edit->setPlainText(t); });
    if (auto *box = qobject_cast<QGroupBox *>(w))
        slot("title", box->title(), [box](const QString &t) { box->setTitle(t); });
    if (auto *tabs = qobject_cast<QTabWidget *>(w))
        for (int i = 0; i < tabs->count(); ++i) {
            slot("tab", tabs->tabText(i), [tabs, i](const QString &t) { tabs->setTabText(i, t); });
            slot("tab tool tip", tabs->tabToolTip(i), [tabs, i](const QString &t) { tabs->setTabToolTip(i, t); });
        }
    if (auto *combo = qobject_cast<QComboBox *>(w); combo && !combo->isEditable())
        for (int i = 0; i < combo->count(); ++i)
            slot("item", combo->itemText(i), [combo, i](const QString &t) { combo->setItemText(i, t); });
    if (auto *table = qobject_cast<QTableWidget *>(w))
        for (int i = 0; i < table->columnCount(); ++i)
            if (QTableWidgetItem *item = table->horizontalHeaderItem(i))
                slot("column", item->text(), [item](const QString &t) { item->setText(t); });
    if (auto *tree = qobject_cast<QTreeWidget *>(w))
        if (QTreeWidgetItem *header = tree->headerItem())
            for (int i = 0; i < tree->columnCount(); ++i)
                slot("column", header->text(i), [header, i](const QString &t) { header->setText(i, t); });
}

} // namespace

QList<Language> languages() { return {Language::Classic, Language::English, Language::Turkish}; }

QString languageName(Language language)
{
    switch (language) {
    case Language::English: return QStringLiteral("English");
    case Language::Turkish: return QStringLiteral("Türkçe");
    case Language::Classic: break;
    }
    return QStringLiteral("Classic");
}

Language languageFromName(const QString &name)
{
    for (Language l : languages())
        if (languageName(l).compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return l;
    return Language::Classic;
}

Language language() { return g_language; }

QLocale interfaceLocale()
{
    switch (g_language) {
    case Language::English: return QLocale(QLocale::English, QLocale::UnitedStates);
    case Language::Turkish: return QLocale(QLocale::Turkish, QLocale::Turkey);
    case Language::Classic: break;
    }
    return QLocale::c();
}

QString dateText(const QDate &date)
{
    return interfaceLocale().toString(date, QStringLiteral("dd.MM.yyyy"));
}

QString dateTimeText(const QDateTime &moment)
{
    return interfaceLocale().toString(moment, QStringLiteral("dd.MM.yyyy HH:mm"));
}

void setLanguage(Language language)
{
    if (g_ours) {
        QCoreApplication::removeTranslator(g_ours.get());
        g_ours.reset();
    }
    if (g_qt) {
        QCoreApplication::removeTranslator(g_qt.get());
        g_qt.reset();
    }
    g_language = language;
    if (language == Language::Classic)
        return;
    auto ours = std::make_unique<QTranslator>();
    const QString qm = language == Language::English ? QStringLiteral(":/i18n/lexmira_en.qm")
                                                     : QStringLiteral(":/i18n/lexmira_tr.qm");
    if (ours->load(qm)) {
        QCoreApplication::installTranslator(ours.get());
        g_ours = std::move(ours);
    }
    // Qt's own dialogs and standard buttons; without Debian's translations they stay English.
    if (language == Language::Turkish) {
        auto qt = std::make_unique<QTranslator>();
        if (qt->load(QStringLiteral("qtbase_tr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            QCoreApplication::installTranslator(qt.get());
            g_qt = std::move(qt);
        }
    }
}

void forEachText(QWidget *window, const std::function<void(const TextSlot &)> &visit)
{
    visitWidget(window, true, visit);
    for (QWidget *child : window->findChildren<QWidget *>()) {
        // Another window parented here (a dialog) puts its own texts into the language.
        if (child->isWindow() && !qobject_cast<QMenu *>(child))
            continue;
        bool inData = false;
        for (QWidget *p = child->parentWidget(); p && p != window && !inData; p = p->parentWidget())
            inData = isData(p);
        if (!inData)
            visitWidget(child, false, visit);
    }
}

void retranslate(QWidget *window)
{
    forEachText(window, [](const TextSlot &slot) {
        const QString text = translated(slot.text);
        if (text != slot.text)
            slot.set(text);
    });
}

void setSpokenNames(std::initializer_list<SpokenName> names)
{
    for (const SpokenName &n : names) {
        if (n.name)
            n.control->setAccessibleName(Lexmira::tr(n.name));
        n.control->setAccessibleDescription(Lexmira::tr(n.description));
    }
}

void ComposedTexts::set(const QObject *target, std::function<void()> compose)
{
    compose();
    forget(target);
    m_ways.append({target, std::move(compose)});
}

void ComposedTexts::forget(const QObject *target)
{
    m_ways.removeIf([target](const auto &way) { return way.first == target; });
}

void ComposedTexts::again() const
{
    for (const auto &way : m_ways)
        way.second();
}

void markData(QWidget *widget) { widget->setProperty(kDataProperty, true); }

QString sourceOf(const QString &text)
{
    const auto it = reverse().constFind(text);
    return it == reverse().constEnd() ? QString() : it->text;
}

QList<QPair<QString, QString>> catalogue(Language language)
{
    QList<QPair<QString, QString>> pairs;
    for (const Message &m : readCatalogue(language))
        pairs.append({m.source, m.translation});
    return pairs;
}

} // namespace ui
