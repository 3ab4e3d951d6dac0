// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/IniFile.h"
#include "quiz/Test.h"
#include "settings/Appearance.h"
#include "settings/UOptions.h"
#include "shell/Forms.h"
#include "shell/ULexmira.h"
#include "support/AppFixture.h"
#include "ui/Colors.h"
#include "ui/Gauge.h"
#include "ui/Styles.h"

#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <memory>

using namespace testing;

namespace {

const QString kLight = QStringLiteral("Iceberg Classico");
const QString kDark = QStringLiteral("Graphite Dusk");

// WCAG's contrast of two colours, 1 to 21.
double contrast(const QColor &a, const QColor &b)
{
    auto luminance = [](const QColor &c) {
        auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double x = luminance(a), y = luminance(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

QColor backgroundOf(QWidget *field)
{
    // The field's own style sheet holds its background; read what it paints with.
    return field->palette().color(field->backgroundRole());
}

} // namespace

class TestStyle : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void choiceMeans_data();
    void choiceMeans();
    void pickedInOptionsAppliedAndKept();
    void followsTheDesktop();
    void disabledTextFadesInEveryStyle_data();
    void disabledTextFadesInEveryStyle();

private:
    std::unique_ptr<AppFixture> f;
    bool m_desktopDark = false;
};

void TestStyle::init()
{
    m_desktopDark = false;
    ui::setDesktopSchemeProbe([this] { return m_desktopDark; });
    ui::applyStyleChoice(kLight, kLight);
    f = std::make_unique<AppFixture>();
    f->folder.makeStarterDictionary();
    // The starter colours, but the example's colour picked by the user (red).
    f->folder.writeFile("Database/Start.ini", "[Colors]\nWordColor=16777215\nDefForTestColor=14481663\nGridColor=16578804\n"
                                              "DefinitionColor=16710907\nExampleColor=255\n");
    f->createWindows();
}

void TestStyle::cleanup()
{
    f.reset();
    ui::applyStyleChoice(kLight, kLight);
    ui::setDesktopSchemeProbe(nullptr);
}

void TestStyle::choiceMeans_data()
{
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("build");
    QTest::addColumn<bool>("desktopDark");
    QTest::addColumn<QString>("expected");
    QTest::newRow("a style by name") << kDark << kLight << false << kDark;
    QTest::newRow("names ignore case") << QStringLiteral("graphite dusk") << kLight << false << kDark;
    QTest::newRow("unknown name: the build's") << QStringLiteral("Neon") << kLight << true << kLight;
    QTest::newRow("follow, light desktop") << QString::fromLatin1(ui::kFollowDesktop) << kLight << false << kLight;
    QTest::newRow("follow, dark desktop") << QString::fromLatin1(ui::kFollowDesktop) << kLight << true << kDark;
    QTest::newRow("follow, dark build on dark desktop") << QString::fromLatin1(ui::kFollowDesktop) << kDark << true << kDark;
    // The first light style by name.
    QTest::newRow("follow, dark build on light desktop") << QString::fromLatin1(ui::kFollowDesktop) << kDark << false
                                                         << QStringLiteral("Aqua Light Slate");
}

void TestStyle::choiceMeans()
{
    QFETCH(QString, choice);
    QFETCH(QString, build);
    QFETCH(bool, desktopDark);
    QFETCH(QString, expected);
    QCOMPARE(ui::styleForChoice(choice, build, desktopDark), expected);
}

// A style picked in Options is applied at once: in a dark one, the fields whose colours the user
// never picked take the style's field colour, the picked one stays, the test's pie follows; OK
// keeps the choice, and a light style brings the starter colours back.
void TestStyle::pickedInOptionsAppliedAndKept()
{
    const QColor starterWord = ui::colorFromValue(16777215);
    QCOMPARE(backgroundOf(FMain->browsingField(settings::Field::Word)), starterWord);
    FOptions->show();
    QVERIFY(QTest::qWaitForWindowExposed(FOptions));
    auto *combo = FOptions->findChild<QComboBox *>(QStringLiteral("ComboStyle"));
    QVERIFY(combo);
    QCOMPARE(combo->currentText(), kLight);
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Up);
    QCOMPARE(combo->currentText(), kDark);
    QCOMPARE(ui::appliedStyle(), kDark);
    QVERIFY(ui::isDark(QApplication::palette()));
    const QColor base = QApplication::palette().color(QPalette::Base);
    for (settings::Field field : {settings::Field::Word, settings::Field::Grid, settings::Field::DefForTest, settings::Field::Definition})
        QCOMPARE(backgroundOf(FMain->browsingField(field)), base);
    QCOMPARE(backgroundOf(FMain->browsingField(settings::Field::Example)), QColor(Qt::red));
    // Options' swatches show what the fields show.
    auto swatch = [](TShape *shape) { return shape->grab().toImage().pixelColor(shape->width() / 2, shape->height() / 2); };
    QCOMPARE(swatch(FOptions->ShapeWord), base);
    QCOMPARE(swatch(FOptions->ShapeExample), QColor(Qt::red));
    auto *gauge = FTest->findChild<ui::Gauge *>(QStringLiteral("GaugeTestState"));
    QVERIFY(gauge);
    QCOMPARE(gauge->foreColor(), gauge->palette().color(QPalette::Highlight));
    QTest::mouseClick(FOptions->findChild<QWidget *>(QStringLiteral("SpeedButtonApply")), Qt::LeftButton);
    QCOMPARE(IniFile(f->folder.file("Start.ini")).readString(QStringLiteral("Interface"), QStringLiteral("Style"), QString()), kDark);
    // The starter colours, written again by OK, are still not the user's own.
    QCOMPARE(backgroundOf(FMain->browsingField(settings::Field::Word)), base);

    FOptions->show();
    QVERIFY(QTest::qWaitForWindowExposed(FOptions));
    QCOMPARE(combo->currentText(), kDark);
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(combo->currentText(), kLight);
    QVERIFY(!ui::isDark(QApplication::palette()));
    QCOMPARE(backgroundOf(FMain->browsingField(settings::Field::Word)), starterWord);
    QCOMPARE(gauge->foreColor(), ui::gradientActiveCaption());
    FOptions->close();
}

// "Follow the desktop": light or dark as the desktop is when chosen, and again each time the
// desktop's colours change while the program runs.
void TestStyle::followsTheDesktop()
{
    FOptions->show();
    QVERIFY(QTest::qWaitForWindowExposed(FOptions));
    auto *combo = FOptions->findChild<QComboBox *>(QStringLiteral("ComboStyle"));
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_End);
    QCOMPARE(combo->currentText(), QStringLiteral("Follow the desktop"));
    QCOMPARE(ui::appliedStyle(), kLight);
    m_desktopDark = true;
    QEvent themeChange(QEvent::ThemeChange);
    QCoreApplication::sendEvent(FMain, &themeChange);
    QTRY_COMPARE(ui::appliedStyle(), kDark);
    QVERIFY(ui::isDark(QApplication::palette()));
    m_desktopDark = false;
    QCoreApplication::sendEvent(FMain, &themeChange);
    QTRY_COMPARE(ui::appliedStyle(), kLight);
    QTest::mouseClick(FOptions->findChild<QWidget *>(QStringLiteral("SpeedButtonApply")), Qt::LeftButton);
    QCOMPARE(IniFile(f->folder.file("Start.ini")).readString(QStringLiteral("Interface"), QStringLiteral("Style"), QString()),
             QStringLiteral("Follow the desktop"));
    // A named style stops following.
    ui::applyStyleChoice(kLight, kLight);
    m_desktopDark = true;
    QCoreApplication::sendEvent(FMain, &themeChange);
    QTest::qWait(50);
    QCOMPARE(ui::appliedStyle(), kLight);
}

QTEST_MAIN(TestStyle)
void TestStyle::disabledTextFadesInEveryStyle_data()
{
    QTest::addColumn<QString>("style");
    for (const ui::StyleData &style : ui::carriedStyles())
        QTest::newRow(style.name.toUtf8().constData()) << style.name;
}

// Disabled text is fainter than enabled text on what it is written on, and still readable:
// in the dark style it was brighter than enabled text.
void TestStyle::disabledTextFadesInEveryStyle()
{
    QFETCH(QString, style);
    for (const ui::StyleData &s : ui::carriedStyles()) {
        if (s.name != style)
            continue;
        const QPalette &p = s.palette;
        const struct {
            QPalette::ColorRole text, ground;
        } pairs[] = {{QPalette::Text, QPalette::Base}, {QPalette::WindowText, QPalette::Window}, {QPalette::ButtonText, QPalette::Button}};
        for (const auto &pair : pairs) {
            const double enabled = contrast(p.color(QPalette::Active, pair.text), p.color(QPalette::Active, pair.ground));
            const double disabled = contrast(p.color(QPalette::Disabled, pair.text), p.color(QPalette::Disabled, pair.ground));
            QVERIFY2(disabled < enabled, qPrintable(QString::number(disabled) + " against " + QString::number(enabled)));
            QVERIFY2(disabled >= 2.0, qPrintable(QString::number(disabled)));
        }
        return;
    }
    QFAIL("style not carried");
}

#include "tst_style.moc"
