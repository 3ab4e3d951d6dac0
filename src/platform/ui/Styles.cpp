/*
 * Turns the style resources into palettes and style sheets and puts one of them on the
 * application. A choice enters through applyStyleChoice, which remembers it in the globals below,
 * has styleForChoice turn it into a name and hands that to trySetStyle. Lookups read and parse the
 * resources afresh through carriedStyles, so no parsed style is kept between calls. While the
 * desktop is followed, an event filter on the application sends the remembered choice down the
 * same path again.
 */
#include "Styles.h"
#include "platform/Translate.h"
#include "Colors.h"
#include "Dialogs.h"

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QMetaEnum>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <memory>

namespace ui {

StyleData parseStyle(const QString &text)
{
    StyleData style;
    static const QRegularExpression name(QStringLiteral("@name\\s+([^\\n]+)"));
    static const QRegularExpression colour(QStringLiteral("@palette\\s+(\\w+)\\s+(#[0-9a-fA-F]{6})"));
    style.name = name.match(text).captured(1).trimmed();
    // The palette starts as Fusion's own, so a role the text does not mention keeps a usable
    // colour. The style object is needed only for that and is freed on return.
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    QPalette palette = fusion->standardPalette();
    for (auto it = colour.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        bool ok = false;
        // The word after @palette must be spelled like the enum key, as in "Window" or
        // "ButtonText"; a line with an unknown role is skipped.
        const int roleValue = QMetaEnum::fromType<QPalette::ColorRole>().keyToValue(m.captured(1).toLatin1().constData(), &ok);
        if (!ok)
            continue;
        const auto role = QPalette::ColorRole(roleValue);
        const QColor c(m.captured(2));
        palette.setColor(QPalette::Active, role, c);
        palette.setColor(QPalette::Inactive, role, c);
        palette.setColor(QPalette::Disabled, role, c);
    }
    // Disabled text lies halfway between the text and what it is written on, in a dark style
    // as in a light one (made lighter, it shone brighter than enabled text on dark fields).
    const struct {
        QPalette::ColorRole text, ground;
    } faded[] = {{QPalette::Text, QPalette::Base}, {QPalette::WindowText, QPalette::Window}, {QPalette::ButtonText, QPalette::Button}};
    // Runs after the @palette lines, because it reads the final active colours and replaces the
    // disabled ones set there. Black text (0) on a white ground (255) gives 127 in each channel, a
    // middle grey.
    for (const auto &f : faded) {
        const QColor t = palette.color(QPalette::Active, f.text), g = palette.color(QPalette::Active, f.ground);
        palette.setColor(QPalette::Disabled, f.text,
                         QColor((t.red() + g.red()) / 2, (t.green() + g.green()) / 2, (t.blue() + g.blue()) / 2));
    }
    style.palette = palette;
    // A style with @var lines is laid over the shared rules, filled with its colours.
    static const QRegularExpression variable(QStringLiteral("@var\\s+(\\w+)\\s+(\\S+)"));
    QString shared;
    auto vars = variable.globalMatch(text);
    if (vars.hasNext()) {
        QFile base(QStringLiteral(":/styles/base.qss"));
        if (base.open(QIODevice::ReadOnly))
            shared = QString::fromUtf8(base.readAll());
        // With "@var accent #336699", each ${accent} in the shared rules becomes #336699. A value
        // ends at the first white space, and a placeholder no line names stays as it is.
        while (vars.hasNext()) {
            const auto m = vars.next();
            shared.replace(QStringLiteral("${") + m.captured(1) + QLatin1Char('}'), m.captured(2));
        }
    }
    // The style's own text comes last, so its rules win over shared ones of equal specificity.
    // Without @var lines, or when the shared rules cannot be opened, it stands alone.
    style.styleSheet = shared.isEmpty() ? text : shared + QLatin1Char('\n') + text;
    return style;
}

QList<StyleData> carriedStyles()
{
    QList<StyleData> styles;
    for (QDirIterator it(QStringLiteral(":/styles"), {QStringLiteral("*.qss")}, QDir::Files); it.hasNext();) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly)) {
            StyleData s = parseStyle(QString::fromUtf8(f.readAll()));
            // A resource without a @name line is left out, as there would be nothing to choose it
            // by.
            if (!s.name.isEmpty())
                styles << s;
        }
    }
    // By name, so lists and the first light or dark one do not depend on the resources' order.
    std::sort(styles.begin(), styles.end(), [](const StyleData &a, const StyleData &b) { return a.name < b.name; });
    return styles;
}

QStringList carriedStyleNames()
{
    QStringList names;
    for (const StyleData &s : carriedStyles())
        names << s.name;
    return names;
}

bool trySetStyle(const QString &name, bool showErrorDialog)
{
    for (const StyleData &s : carriedStyles()) {
        if (s.name.compare(name, Qt::CaseInsensitive) == 0) {
            // The application takes ownership of the style object created here.
            QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
            QApplication::setPalette(s.palette);
            qApp->setStyleSheet(s.styleSheet);
            refreshFieldColors();
            return true;
        }
    }
    if (showErrorDialog)
        dialogs().messageBox(nullptr, QApplication::applicationDisplayName(),
                             Lexmira::tr("Style '%1' not found").arg(name), Icon::Error, Button::Close);
    return false;
}

namespace {

std::function<bool()> g_probe;
// The last choice and build style, kept so the watcher can apply them again; g_applied changes
// only once a style was really set.
QString g_choice, g_buildStyle, g_applied;

// Watches for the desktop's colours changing while "Follow the desktop" is chosen.
class DesktopWatcher : public QObject {
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ThemeChange && watched->isWidgetType() && !m_pending) {
            // Every window gets the event: follow once, after they all have.
            m_pending = true;
            QTimer::singleShot(0, this, [this] {
                // Cleared before applying, so a theme change arriving meanwhile schedules another
                // run. The choice is checked now, not when the event came, as it may have changed
                // since.
                m_pending = false;
                if (g_choice == QLatin1String(kFollowDesktop))
                    applyStyleChoice(g_choice, g_buildStyle);
            });
        }
        // The event is only observed; the windows still handle it themselves.
        return false;
    }

private:
    bool m_pending = false;
};

} // namespace

QString styleForChoice(const QString &choice, const QString &buildStyle, bool desktopDark)
{
    const QList<StyleData> styles = carriedStyles();
    auto find = [&](const QString &name) -> const StyleData * {
        for (const StyleData &s : styles)
            if (s.name.compare(name, Qt::CaseInsensitive) == 0)
                return &s;
        return nullptr;
    };
    // The result has the carried spelling, whatever case the choice was written in.
    if (choice != QLatin1String(kFollowDesktop))
        return find(choice) ? find(choice)->name : buildStyle;
    const StyleData *own = find(buildStyle);
    // If the build's own style is light and the desktop dark, this fails and the loop below takes
    // the first dark style by name. If none fits, the build's own is returned despite its
    // brightness.
    if (own && isDark(own->palette) == desktopDark)
        return own->name;
    for (const StyleData &s : styles)
        if (isDark(s.palette) == desktopDark)
            return s.name;
    return buildStyle;
}

// Without a probe this is more than a query: it leaves the application's palette cleared, so a
// style has to be applied after it.
bool desktopIsDark()
{
    if (g_probe)
        return g_probe();
    // The platform theme's palette shows through an application palette with nothing set;
    // the style chosen next sets its own again.
    QApplication::setPalette(QPalette());
    return isDark(QApplication::palette());
}

void setDesktopSchemeProbe(std::function<bool()> probe) { g_probe = std::move(probe); }

void applyStyleChoice(const QString &choice, const QString &buildStyle)
{
    static DesktopWatcher *watcher = nullptr;
    // The watcher passes these very globals in, so the assignments can be to themselves, which
    // QString allows.
    g_choice = choice;
    g_buildStyle = buildStyle;
    const bool follow = choice == QLatin1String(kFollowDesktop);
    // One watcher serves the whole run. It stays installed when a fixed style is chosen later, and
    // its check of g_choice then makes it do nothing.
    if (follow && !watcher) {
        watcher = new DesktopWatcher;
        watcher->setParent(qApp);
        qApp->installEventFilter(watcher);
    }
    // The desktop is asked only when it is followed, so a fixed choice does not disturb the
    // palette.
    const QString name = styleForChoice(choice, buildStyle, follow && desktopIsDark());
    // Any other name came out of the carried list, so an error can only concern the build's own
    // style.
    if (trySetStyle(name, name == buildStyle))
        g_applied = name;
}

QString styleChoice() { return g_choice; }
QString appliedStyle() { return g_applied; }
QString buildStyle() { return g_buildStyle; }

void markPushButton(QToolButton *button)
{
    button->setAutoRaise(false);
    // Style sheets can select on this property. Qt does not match selectors again when a property
    // changes, so mark a button before it is first shown.
    button->setProperty("pushButton", true);
}

} // namespace ui
