// SPDX-License-Identifier: GPL-3.0-or-later
#include "Language.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QTranslator>
#include <QTreeWidget>
#include <memory>

namespace ui {

namespace {

// A dynamic property lets a widget of any class carry the mark. Where markData() never set it, it
// reads as false.
constexpr const char *kDataProperty = "lexmiraData";

Language g_language = Language::Classic;
// Qt does not take ownership of an installed translator, so these two keep them alive while they
// are in use.
std::unique_ptr<QTranslator> g_ours;
std::unique_ptr<QTranslator> g_qt;

bool isData(const QWidget *w) { return w->property(kDataProperty).toBool(); }

// The owner stays the widget on which the walk began, even for entries deep in submenus.
void visitAction(QWidget *owner, QAction *action, const std::function<void(const TextSlot &)> &visit)
{
    if (action->isSeparator())
        return;
    // The tool tip test below compares with the text both as it is and without its '&': "&Open"
    // has the default tip "Open", which is not reported a second time.
    if (!action->text().isEmpty())
        visit({owner, "action", action->text()});
    // An action's tool tip defaults to its text; only one set on purpose is a text of its own.
    if (!action->toolTip().isEmpty() && action->toolTip() != action->text()
        && action->toolTip() != QString(action->text()).remove(QLatin1Char('&')))
        visit({owner, "action tool tip", action->toolTip()});
    // A menu that is also a child widget of the window is reached again by forEachText(), so a
    // visitor must accept the same text twice.
    if (QMenu *menu = action->menu())
        for (QAction *a : menu->actions())
            visitAction(owner, a, visit);
}

void visitWidget(QWidget *w, bool top, const std::function<void(const TextSlot &)> &visit)
{
    // Empty texts are dropped here, so the visitor is not called for them.
    auto slot = [&](const char *what, const QString &text) {
        if (!text.isEmpty())
            visit({w, what, text});
    };
    if (top)
        slot("window title", w->windowTitle());
    slot("tool tip", w->toolTip());
    slot("status tip", w->statusTip());
    slot("what's this", w->whatsThis());
    slot("accessible name", w->accessibleName());
    slot("accessible description", w->accessibleDescription());
    for (QAction *a : w->actions())
        visitAction(w, a, visit);
    if (auto *menu = qobject_cast<QMenu *>(w))
        slot("menu title", menu->title());
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        slot("placeholder", edit->placeholderText());
    if (auto *edit = qobject_cast<QPlainTextEdit *>(w))
        slot("placeholder", edit->placeholderText());
    if (auto *edit = qobject_cast<QTextEdit *>(w))
        slot("placeholder", edit->placeholderText());
    // The order matters: what stands above is reported even for a data widget (its tool tip, its
    // placeholder), what stands below is its content and is left out.
    if (isData(w))
        return;
    if (auto *label = qobject_cast<QLabel *>(w))
        slot("text", label->text());
    if (auto *button = qobject_cast<QAbstractButton *>(w))
        slot("text", button->text());
    // A read-only text that is no data control (the About box, the help strip).
    if (auto *edit = qobject_cast<QPlainTextEdit *>(w); edit && edit->isReadOnly())
        slot("text", edit->toPlainText());
    if (auto *edit = qobject_cast<QTextEdit *>(w); edit && edit->isReadOnly())
        slot("text", edit->toPlainText());
    if (auto *box = qobject_cast<QGroupBox *>(w))
        slot("title", box->title());
    if (auto *tabs = qobject_cast<QTabWidget *>(w))
        for (int i = 0; i < tabs->count(); ++i) {
            slot("tab", tabs->tabText(i));
            slot("tab tool tip", tabs->tabToolTip(i));
        }
    if (auto *combo = qobject_cast<QComboBox *>(w); combo && !combo->isEditable())
        for (int i = 0; i < combo->count(); ++i)
            slot("item", combo->itemText(i));
    // A column whose header was never set has no item, and is passed over.
    if (auto *table = qobject_cast<QTableWidget *>(w))
        for (int i = 0; i < table->columnCount(); ++i)
            if (QTableWidgetItem *item = table->horizontalHeaderItem(i))
                slot("column", item->text());
    if (auto *tree = qobject_cast<QTreeWidget *>(w))
        if (QTreeWidgetItem *header = tree->headerItem())
            for (int i = 0; i < tree->columnCount(); ++i)
                slot("column", header->text(i));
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
    // Serves Classic, and any value outside the enumeration.
    return QStringLiteral("Classic");
}

Language languageFromName(const QString &name)
{
    // Case and surrounding spaces do not count: " english " finds English. An empty name matches
    // none and ends as Classic.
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
    // Case matters in the pattern: MM is the month, mm the minute, and HH the hour from 00 to 23.
    return interfaceLocale().toString(moment, QStringLiteral("dd.MM.yyyy HH:mm"));
}

void setLanguage(Language language)
{
    // The old translators leave Qt before they are destroyed, and before new ones are installed,
    // so two languages are not mixed.
    if (g_ours) {
        QCoreApplication::removeTranslator(g_ours.get());
        g_ours.reset();
    }
    if (g_qt) {
        QCoreApplication::removeTranslator(g_qt.get());
        g_qt.reset();
    }
    // Set before the new catalogue goes in, so texts composed on the LanguageChange it causes find
    // interfaceLocale() already switched.
    g_language = language;
    // Classic has no catalogue: its texts are the sources themselves, and the removals above are
    // what tells the windows.
    if (language == Language::Classic)
        return;
    auto ours = std::make_unique<QTranslator>();
    const QString qm = language == Language::English ? QStringLiteral(":/i18n/lexmira_en.qm")
                                                     : QStringLiteral(":/i18n/lexmira_tr.qm");
    // If loading fails the translator is dropped and the source texts show, yet language() and the
    // locale still report the chosen language.
    if (ours->load(qm)) {
        QCoreApplication::installTranslator(ours.get());
        g_ours = std::move(ours);
    }
    // Qt's own dialogs and standard buttons; without Debian's translations they stay English.
    if (language == Language::Turkish) {
        // Installed after the program's catalogue, so Qt asks this one first and turns to the
        // program's for what it lacks.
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
    // findChildren() returns descendants at every depth, so this one loop needs no recursion.
    // Menus are windows to Qt as well, hence the exception for them.
    for (QWidget *child : window->findChildren<QWidget *>()) {
        // Another window parented here (a dialog) puts its own texts into the language.
        if (child->isWindow() && !qobject_cast<QMenu *>(child))
            continue;
        bool inData = false;
        // Looks only at the ancestors between the child and the window. A marked widget is
        // therefore still visited itself, and visitWidget() leaves out its content, while the
        // widgets inside it are skipped altogether.
        for (QWidget *p = child->parentWidget(); p && p != window && !inData; p = p->parentWidget())
            inData = isData(p);
        if (!inData)
            visitWidget(child, false, visit);
    }
}

void setSpokenNames(std::initializer_list<SpokenName> names)
{
    // The sources are looked up at the time of the call, so a change of language needs another
    // call. Each control must be a valid pointer, as it is used without a test.
    for (const SpokenName &n : names) {
        if (n.name)
            n.control->setAccessibleName(Lexmira::tr(n.name));
        n.control->setAccessibleDescription(Lexmira::tr(n.description));
    }
}

void ComposedTexts::set(const QObject *target, std::function<void()> compose)
{
    // Runs before the move below, which may leave the function empty. Should it throw, the earlier
    // way for this target is still in place.
    compose();
    forget(target);
    // The target is only a key to compare, and nothing removes the entry when that object dies.
    // Call forget() before destroying anything the function uses.
    m_ways.append({target, std::move(compose)});
}

void ComposedTexts::forget(const QObject *target)
{
    // A target without an entry changes nothing, which set() relies on the first time.
    m_ways.removeIf([target](const auto &way) { return way.first == target; });
}

void ComposedTexts::again() const
{
    // Runs in the order of the last set(): after a, b and a again, b comes first. The functions
    // must not call set() or forget() on this object, as that would change the list during the
    // loop.
    for (const auto &way : m_ways)
        way.second();
}

// Set it before forEachText() runs; it changes what is reported, not what the widget shows.
void markData(QWidget *widget) { widget->setProperty(kDataProperty, true); }

} // namespace ui
