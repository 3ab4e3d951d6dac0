/*
 * Builds the options window and moves settings between the ini file and its controls.
 * FormShowHandler loads the controls from the file, and SpeedButtonApplyClick writes them back,
 * mostly just those that differ. Colour and font picks go out at once as preview signals, and
 * language and style picks are handed to ui at once, without waiting for OK. m_styleShown and
 * m_offlineShown remember what the window showed, so that OK can tell a user's change from a value
 * that was merely displayed. The list's items carry each dictionary's path, chosen languages and
 * whole record in data roles; moving, saving and retranslating work from those, not from the
 * visible text.
 */
#include "UOptions.h"
#include "platform/Translate.h"
#include "ui/Styles.h"

#include "platform/IniFile.h"
#include "settings/Settings.h"
#include "ui/Colors.h"
#include "ui/Dialogs.h"
#include "ui/Guard.h"
#include "ui/Language.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLocale>
#include <algorithm>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QMouseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace {
// Holds the whole OfflineDictionary, so retranslate can build the line anew without asking the
// source again. Qt::UserRole itself holds the path, which identifies the dictionary in the
// settings.
constexpr int kDictionaryRole = Qt::UserRole + 1;
constexpr int kChosenLanguagesRole = Qt::UserRole + 2; // "tur-eng", or empty: as its names say
}

using ui::guarded;

// A plain QFrame takes no keyboard focus. Strong focus lets both Tab and a click reach the shape,
// and keyPressEvent and the focus frame in paintEvent depend on it.
TShape::TShape(QWidget *parent) : QFrame(parent)
{
    setCursor(Qt::PointingHandCursor);
    setMinimumSize(40, 20);
    setFocusPolicy(Qt::StrongFocus);
}

void TShape::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Sent as a left press with the left button held, because pickColor looks for the left
        // button among the held ones and would otherwise ignore the key.
        emit mouseDown(Qt::LeftButton, Qt::LeftButton);
        // Leaving here keeps the key event accepted. The base handler would ignore it and so pass
        // it on to the parent window.
        return;
    }
    QFrame::keyPressEvent(event);
}

// The chosen flag travels with the value because paintEvent hands both to shownFieldColor. The
// value stays in the stored form, so OK writes back what was loaded if no colour is picked.
void TShape::setColorValue(int value, bool chosen)
{
    m_value = value;
    m_chosen = chosen;
    update();
}

void TShape::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setPen(QPen(QColor(0x40, 0x48, 0x50), 1));
    p.setBrush(ui::shownFieldColor(ui::colorFromValue(m_value), m_chosen));
    // A one-pixel pen draws the outline one pixel beyond the rectangle's width and height. In a
    // shape 40 wide the rectangle is 39 wide, so the right edge falls on pixel 39, the last
    // visible one.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    if (hasFocus()) {
        // The field with the keyboard's focus shows it, whatever its colour.
        p.setBrush(Qt::NoBrush);
        // Drawn over the fill and set in from the border, so the border stays visible around the
        // dashes.
        p.setPen(QPen(palette().color(QPalette::Highlight), 2, Qt::DashLine));
        p.drawRect(rect().adjusted(2, 2, -3, -3));
    }
}

void TShape::mousePressEvent(QMouseEvent *event)
{
    // For a press, buttons() already includes the button that went down, so a plain left click
    // passes pickColor's test.
    emit mouseDown(event->button(), event->buttons());
}

TFOptions::TFOptions(QWidget *parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("FOptions"));
    setFrame(Frame::Dialog);
    setPosition(Position::ScreenCenter);

    // The font dialog starts on this font until the user confirms another.
    m_fontDialogFont = QFont(QStringLiteral("MS Sans Serif"));
    // A size in pixels leaves the font without a point size; fontDialogPointSize converts it
    // before it is stored.
    m_fontDialogFont.setPixelSize(11);

    // The shapes are children of the window from the start, so it deletes them. The object names
    // match the member names.
    auto shape = [this](const char *name) {
        auto *s = new TShape(this);
        s->setObjectName(QLatin1String(name));
        return s;
    };
    ShapeWord = shape("ShapeWord");
    ShapeGrid = shape("ShapeGrid");
    ShapeDefForTest = shape("ShapeDefForTest");
    ShapeDefinition = shape("ShapeDefinition");
    ShapeExample = shape("ShapeExample");
    // The word and the short definition keep the height of one line; the list and the two memos
    // take the height that is left.
    ShapeWord->setFixedHeight(22);
    ShapeDefForTest->setFixedHeight(22);

    auto button = [this](const char *name) {
        auto *b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        ui::markPushButton(b);
        b->setMinimumWidth(76);
        return b;
    };
    SpeedButtonFontDialog = button("SpeedButtonFontDialog");
    SpeedButtonApply = button("SpeedButtonApply");
    SpeedButtonCancel = button("SpeedButtonCancel");

    // A small map of the main window: word over list on the left, short definition over
    // the two memos on the right.
    auto *map = new QGridLayout;
    map->setHorizontalSpacing(8);
    map->setVerticalSpacing(6);
    map->addWidget(ShapeWord, 0, 0);
    // Spans rows 1 and 2, so the list stands beside both memos.
    map->addWidget(ShapeGrid, 1, 0, 2, 1);
    map->addWidget(ShapeDefForTest, 0, 1);
    map->addWidget(ShapeDefinition, 1, 1);
    map->addWidget(ShapeExample, 2, 1);
    // Spare width is shared 2 to 5: of 700 pixels about 200 go to the word and list column and 500
    // to the definitions.
    map->setColumnStretch(0, 2);
    map->setColumnStretch(1, 5);
    map->setRowMinimumHeight(1, 70);
    map->setRowMinimumHeight(2, 70);
    auto *hint = LabelHint = new QLabel;
    hint->setObjectName(QStringLiteral("LabelHint"));
    auto *top = new QHBoxLayout;
    auto *mapBox = new QVBoxLayout;
    mapBox->addWidget(hint);
    mapBox->addLayout(map, 1);
    top->addLayout(mapBox, 1);
    auto *side = new QVBoxLayout;
    // Measured from the font, since the label has no text yet.
    side->addSpacing(hint->fontMetrics().height()); // the font button level with the fields
    side->addWidget(SpeedButtonFontDialog);
    side->addStretch();
    // Each language is named in itself, so a user who cannot read the current one finds theirs.
    LabelLanguage = new QLabel;
    LabelLanguage->setObjectName(QStringLiteral("LabelLanguage"));
    ComboLanguage = new QComboBox;
    ComboLanguage->setObjectName(QStringLiteral("ComboLanguage"));
    // The enum value is kept as the item's data, so later lookups do not depend on the displayed
    // name.
    for (ui::Language l : ui::languages())
        ComboLanguage->addItem(ui::languageName(l), int(l));
    ui::markData(ComboLanguage);
    LabelLanguage->setBuddy(ComboLanguage);
    // activated comes from a user's pick, not from setCurrentIndex, so FormShowHandler can select
    // the current language without setting it again.
    connect(ComboLanguage, &QComboBox::activated, this,
            [this] { ui::setLanguage(ui::Language(ComboLanguage->currentData().toInt())); });
    // The styles by their own names, and the desktop's light or dark.
    LabelStyle = new QLabel;
    LabelStyle->setObjectName(QStringLiteral("LabelStyle"));
    ComboStyle = new QComboBox;
    ComboStyle->setObjectName(QStringLiteral("ComboStyle"));
    for (const QString &name : ui::carriedStyleNames())
        ComboStyle->addItem(name, name);
    // Added without text, which retranslate fills in by position: this entry must stay the last
    // one. Its data is the fixed word, whatever language the text is shown in.
    ComboStyle->addItem(QString(), QLatin1String(ui::kFollowDesktop));
    ui::markData(ComboStyle);
    LabelStyle->setBuddy(ComboStyle);
    connect(ComboStyle, &QComboBox::activated, this,
            [this] { ui::applyStyleChoice(ComboStyle->currentData().toString(), ui::buildStyle()); });
    LabelSpeech = new QLabel;
    LabelSpeech->setObjectName(QStringLiteral("LabelSpeech"));
    ComboBoxSpeech = new QComboBox;
    ComboBoxSpeech->setObjectName(QStringLiteral("ComboBoxSpeech"));
    LabelSpeech->setBuddy(ComboBoxSpeech);
    // Label and box stay hidden until setSpeechLanguages receives a language it can list.
    // SpeedButtonApplyClick skips a hidden speech box.
    LabelSpeech->setVisible(false);
    ComboBoxSpeech->setVisible(false);
    side->addWidget(LabelSpeech);
    side->addWidget(ComboBoxSpeech);
    auto spin = [](const char *name, int low, int high, const QString &suffix) {
        auto *b = new QSpinBox;
        b->setObjectName(QLatin1String(name));
        b->setRange(low, high);
        b->setSuffix(suffix);
        return b;
    };
    LabelRetention = new QLabel;
    LabelRetention->setObjectName(QStringLiteral("LabelRetention"));
    // The box holds its value within this range even when the file does not: a stored 50 is shown
    // as 70, a stored 99 as 97.
    SpinRetention = spin("SpinRetention", 70, 97, QStringLiteral(" %"));
    LabelRetention->setBuddy(SpinRetention);
    LabelNewWords = new QLabel;
    LabelNewWords->setObjectName(QStringLiteral("LabelNewWords"));
    SpinNewWords = spin("SpinNewWords", 0, 999, QString());
    LabelNewWords->setBuddy(SpinNewWords);
    side->addSpacing(6);
    side->addWidget(LabelRetention);
    side->addWidget(SpinRetention);
    side->addWidget(LabelNewWords);
    side->addWidget(SpinNewWords);
    ButtonFitSchedule = new QPushButton;
    ButtonFitSchedule->setObjectName(QStringLiteral("ButtonFitSchedule"));
    // One signal passed straight on as another; the fitting is the work of whoever listens.
    connect(ButtonFitSchedule, &QPushButton::clicked, this, &TFOptions::fitScheduleRequested);
    side->addWidget(ButtonFitSchedule);
    top->addLayout(side);

    LabelOfflineDictionaries = new QLabel;
    LabelOfflineDictionaries->setObjectName(QStringLiteral("LabelOfflineDictionaries"));
    ListOfflineDictionaries = new QListWidget;
    ListOfflineDictionaries->setObjectName(QStringLiteral("ListOfflineDictionaries"));
    ListOfflineDictionaries->setMaximumHeight(110);
    LabelOfflineDictionaries->setBuddy(ListOfflineDictionaries);
    ButtonDictionaryUp = button("ButtonDictionaryUp");
    ButtonDictionaryDown = button("ButtonDictionaryDown");
    auto *offlineRow = new QHBoxLayout;
    offlineRow->addWidget(ListOfflineDictionaries, 1);
    // The chosen dictionary's languages, where its names say none or say them wrong.
    LabelDictionaryLanguages = new QLabel;
    LabelDictionaryLanguages->setObjectName(QStringLiteral("LabelDictionaryLanguages"));
    ComboDictionaryLanguages = new QComboBox;
    ComboDictionaryLanguages->setObjectName(QStringLiteral("ComboDictionaryLanguages"));
    // The empty pair means that no languages were chosen. The texts are set by index in
    // retranslate, so the order here and the order there must change together.
    for (const char *pair : {"", "eng-eng", "eng-tur", "tur-eng"})
        ComboDictionaryLanguages->addItem(QString(), QString::fromLatin1(pair));
    LabelDictionaryLanguages->setBuddy(ComboDictionaryLanguages);
    auto *moves = new QVBoxLayout;
    moves->addWidget(ButtonDictionaryUp);
    moves->addWidget(ButtonDictionaryDown);
    moves->addStretch();
    offlineRow->addLayout(moves);
    LabelDefinitionLanguage = new QLabel;
    LabelDefinitionLanguage->setObjectName(QStringLiteral("LabelDefinitionLanguage"));
    ComboDefinitionLanguage = new QComboBox;
    ComboDefinitionLanguage->setObjectName(QStringLiteral("ComboDefinitionLanguage"));
    // Empty stands for every dictionary as ordered. As with the pairs above, retranslate names
    // these three by index.
    for (const QString &language : {QString(), settings::kEnglish, settings::kTurkish})
        ComboDefinitionLanguage->addItem(QString(), language);
    LabelDefinitionLanguage->setBuddy(ComboDefinitionLanguage);
    // Below the list, not beside it: the list keeps its width for the dictionaries' names.
    auto *definitionRow = new QHBoxLayout;
    definitionRow->addWidget(LabelDictionaryLanguages);
    definitionRow->addWidget(ComboDictionaryLanguages);
    definitionRow->addSpacing(12);
    definitionRow->addWidget(LabelDefinitionLanguage);
    definitionRow->addWidget(ComboDefinitionLanguage);
    definitionRow->addStretch();
    // Hidden explicitly, so that showing the window does not bring them up. FormShowHandler shows
    // them once the source has found a dictionary.
    for (QWidget *w : offlineControls())
        w->setVisible(false);

    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(SpeedButtonApply);
    bottom->addWidget(SpeedButtonCancel);
    bottom->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->addLayout(top, 1);
    auto *languageRow = new QHBoxLayout;
    languageRow->addWidget(LabelLanguage);
    languageRow->addWidget(ComboLanguage);
    languageRow->addSpacing(12);
    languageRow->addWidget(LabelStyle);
    languageRow->addWidget(ComboStyle);
    languageRow->addStretch();
    layout->addLayout(languageRow);
    layout->addWidget(LabelOfflineDictionaries);
    layout->addLayout(offlineRow);
    layout->addLayout(definitionRow);
    layout->addSpacing(6);
    layout->addLayout(bottom);
    ownTexts();
    // Tab in reading order: the fields, the font and the schedule beside them, the language
    // and the style, the dictionaries, then OK and Cancel.
    QWidget *order[] = {ShapeWord, ShapeGrid, ShapeDefForTest, ShapeDefinition, ShapeExample, SpeedButtonFontDialog,
                        ComboBoxSpeech, SpinRetention, SpinNewWords, ButtonFitSchedule, ComboLanguage, ComboStyle, ListOfflineDictionaries,
                        ButtonDictionaryUp, ButtonDictionaryDown, ComboDictionaryLanguages, ComboDefinitionLanguage,
                        SpeedButtonApply, SpeedButtonCancel};
    // Each call places a widget after the one before it, so the pairs must run from first to last.
    // setTabOrder needs both widgets in one window, so this comes after the layouts have given the
    // widgets created without a parent theirs.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    // At least what the texts of the language need (Turkish labels are longer).
    resize(QSize(460, 300).expandedTo(minimumSizeHint()));

    // The shapes' handlers receive the set of held buttons; the button that changed is dropped.
    // Each handler runs inside guarded, as do those of the font, OK and Cancel buttons.
    connect(ShapeWord, &TShape::mouseDown, this, [this](Qt::MouseButton, Qt::MouseButtons b) { guarded([&] { ShapeWordMouseDown(b); }); });
    connect(ShapeDefForTest, &TShape::mouseDown, this, [this](Qt::MouseButton, Qt::MouseButtons b) { guarded([&] { ShapeDefForTestMouseDown(b); }); });
    connect(ShapeGrid, &TShape::mouseDown, this, [this](Qt::MouseButton, Qt::MouseButtons b) { guarded([&] { ShapeGridMouseDown(b); }); });
    connect(ShapeDefinition, &TShape::mouseDown, this, [this](Qt::MouseButton, Qt::MouseButtons b) { guarded([&] { ShapeDefinitionMouseDown(b); }); });
    connect(ShapeExample, &TShape::mouseDown, this, [this](Qt::MouseButton, Qt::MouseButtons b) { guarded([&] { ShapeExampleMouseDown(b); }); });
    connect(SpeedButtonFontDialog, &QToolButton::clicked, this, [this] { guarded([this] { SpeedButtonFontDialogClick(); }); });
    connect(SpeedButtonApply, &QToolButton::clicked, this, [this] { guarded([this] { SpeedButtonApplyClick(); }); });
    connect(SpeedButtonCancel, &QToolButton::clicked, this, [this] { guarded([this] { SpeedButtonCancelClick(); }); });
    connect(ButtonDictionaryUp, &QToolButton::clicked, this, [this] { moveDictionary(-1); });
    // Shows the current dictionary's chosen languages in the box beside it. With no current item,
    // as after the list is cleared, the box is disabled and falls back to its first entry.
    connect(ListOfflineDictionaries, &QListWidget::currentRowChanged, this, [this] {
        const QListWidgetItem *item = ListOfflineDictionaries->currentItem();
        // The box follows the list here, so its signals are held back: this is not a choice by the
        // user.
        const QSignalBlocker block(ComboDictionaryLanguages);
        ComboDictionaryLanguages->setEnabled(item);
        // findData gives -1 for a pair the box does not offer, and max turns that into entry 0. A
        // stored "tur-tur" therefore shows as the first entry, while the item keeps "tur-tur"
        // until the user picks something.
        ComboDictionaryLanguages->setCurrentIndex(
            std::max(0, ComboDictionaryLanguages->findData(item ? item->data(kChosenLanguagesRole).toString() : QString())));
    });
    // The pick is kept on the list item alone. It reaches the file through shownOfflineOrder when
    // OK is pressed, and moves with the item when the order changes.
    connect(ComboDictionaryLanguages, &QComboBox::activated, this, [this] {
        if (QListWidgetItem *item = ListOfflineDictionaries->currentItem())
            item->setData(kChosenLanguagesRole, ComboDictionaryLanguages->currentData());
    });
    connect(ButtonDictionaryDown, &QToolButton::clicked, this, [this] { moveDictionary(1); });
}

// Moves the current dictionary by one place, -1 up or 1 down. Only the list changes; the file
// follows on OK.
void TFOptions::moveDictionary(int by)
{
    const int row = ListOfflineDictionaries->currentRow();
    const int to = row + by;
    // No current row gives -1. A move past either end does nothing, so the buttons need not be
    // disabled there.
    if (row < 0 || to < 0 || to >= ListOfflineDictionaries->count())
        return;
    // takeItem hands over the item itself, with its check mark and data roles, and insertItem
    // gives it back to the list. Taking row 2 of five and inserting at 3 puts it after its old
    // neighbour, since that one has moved up to row 2.
    QListWidgetItem *item = ListOfflineDictionaries->takeItem(row);
    ListOfflineDictionaries->insertItem(to, item);
    // Keeps the moved dictionary current, so that pressing the button again moves the same one
    // further.
    ListOfflineDictionaries->setCurrentRow(to);
}

// Reads the list back into the form the settings use. FormShowHandler calls it for the starting
// state and SpeedButtonApplyClick for the final one, so both sides of the comparison are built
// alike.
settings::OfflineOrder TFOptions::shownOfflineOrder() const
{
    settings::OfflineOrder o;
    for (int i = 0; i < ListOfflineDictionaries->count(); ++i) {
        const QListWidgetItem *item = ListOfflineDictionaries->item(i);
        const QString path = item->data(Qt::UserRole).toString();
        o.order << path;
        if (item->checkState() != Qt::Checked)
            o.disabled << path;
        // Only chosen pairs go into the hash. An empty entry would make two equal states compare
        // as different, because absent and empty are not the same to QHash.
        if (const QString languages = item->data(kChosenLanguagesRole).toString(); !languages.isEmpty())
            o.languages.insert(path, languages);
    }
    o.definitions = ComboDefinitionLanguage->currentData().toString();
    return o;
}

// The voices' languages as the interface names them.
[[maybe_unused]] static const char *const kVoiceLanguages[] = {QT_TRANSLATE_NOOP("Lexmira", "English"),
                                                               QT_TRANSLATE_NOOP("Lexmira", "Turkish")};
// The style choice that is no style's name (ui::kFollowDesktop).
[[maybe_unused]] static const char *const kFollowDesktopText = QT_TRANSLATE_NOOP("Lexmira", "Follow the desktop");


// One group for the constructor, which hides it, and FormShowHandler, which shows or hides it as a
// whole. A control left out would stay visible with no dictionaries found.
QList<QWidget *> TFOptions::offlineControls() const
{
    return {LabelOfflineDictionaries, ListOfflineDictionaries,  ButtonDictionaryUp,      ButtonDictionaryDown,
            LabelDictionaryLanguages, ComboDictionaryLanguages, LabelDefinitionLanguage, ComboDefinitionLanguage};
}

// A found dictionary as the list names it: name · entries · languages · a problem.
static QString offlineDictionaryText(const TFOptions::OfflineDictionary &d)
{
    // Parts that are unknown are left out together with their separator: a negative entry count
    // adds nothing. The line says just that a dictionary cannot be used; the reason is in the
    // item's tooltip.
    QStringList parts{d.name};
    if (d.entries >= 0)
        parts << (d.entries == 1 ? Lexmira::tr("1 entry") : Lexmira::tr("%1 entries").arg(ui::interfaceLocale().toString(d.entries)));
    if (!d.languages.isEmpty())
        parts << d.languages;
    if (!d.problem.isEmpty())
        parts << Lexmira::tr("cannot be used");
    return parts.join(QStringLiteral(" · "));
}

// Takes a fresh list of voices, or from retranslate the codes already in the box, whose names must
// be translated and sorted again. Without a usable code the label and the box disappear.
void TFOptions::setSpeechLanguages(const QStringList &codes)
{
    // The language shown stays: the one picked, else the one stored (a list that came while
    // the window was open would otherwise show, and OK store, the first language of all).
    QString shown = ComboBoxSpeech->currentData().toString();
    // The box has no data while it is empty, as on the first call, so the stored language stands
    // in.
    if (shown.isEmpty())
        shown = IniFile(settings::filePath()).readString(settings::kSpeech, settings::kLanguage, QStringLiteral("en"));
    // The selection was read above because clearing loses it.
    ComboBoxSpeech->clear();
    // By name, the same every run whatever order the speech service lists its voices in;
    // the "C" locale some services list is no language.
    QList<QPair<QString, QString>> named;
    for (const QString &code : codes) {
        // QLocale falls back to the C locale for a code it does not know, so the test below drops
        // those codes too.
        const QLocale::Language language = QLocale(code).language();
        // Only an identical code is a repeat: "en_US" given twice is listed once, while "en_US"
        // and "en_GB" both stay.
        const bool listed = std::any_of(named.begin(), named.end(), [&code](const auto &n) { return n.second == code; });
        if (language != QLocale::C && language != QLocale::AnyLanguage && !listed)
            named.append({Lexmira::tr(QLocale::languageToString(language).toUtf8().constData()), code});
    }
    std::sort(named.begin(), named.end(), [](const QPair<QString, QString> &a, const QPair<QString, QString> &b) {
        const int byName = QString::localeAwareCompare(a.first, b.first);
        // Codes of one language share a name, so the code decides between them: "en_GB" comes
        // before "en_US", both named English. Without this their order could change with the order
        // of the input.
        return byName != 0 ? byName < 0 : a.second < b.second;
    });
    for (const auto &[name, code] : named)
        ComboBoxSpeech->addItem(name, code);
    // A language that is no longer offered gives -1, and the first entry is selected instead.
    ComboBoxSpeech->setCurrentIndex(std::max(0, ComboBoxSpeech->findData(shown)));
    LabelSpeech->setVisible(!named.isEmpty());
    ComboBoxSpeech->setVisible(!named.isEmpty());
    refit();
}

// Loads the controls from the file and the current interface state. Values left over from an
// earlier cancelled visit are replaced here.
void TFOptions::FormShowHandler()
{
    ComboLanguage->setCurrentIndex(std::max(0, ComboLanguage->findData(int(ui::language()))));
    // MatchFixedString ignores letter case, so a style name stored in other capitals is still
    // found.
    ComboStyle->setCurrentIndex(std::max(0, ComboStyle->findData(ui::styleChoice(), Qt::UserRole, Qt::MatchFixedString)));
    // Taken from the box, not from styleChoice. If the style in use is not on the list, entry 0 is
    // shown and remembered, and OK stores no style unless the user picks another entry.
    m_styleShown = ComboStyle->currentData().toString();
    const QString stored = IniFile(settings::filePath()).readString(settings::kSpeech, settings::kLanguage, QStringLiteral("en"));
    ComboBoxSpeech->setCurrentIndex(std::max(0, ComboBoxSpeech->findData(stored)));
    const settings::Appearance look = settings::readAppearance(IniFile(settings::filePath()));
    // Each shape gets the raw value with its chosen flag, since the colour painted depends on
    // both.
    ShapeWord->setColorValue(look.color(settings::Field::Word), look.isChosen(settings::Field::Word));
    ShapeGrid->setColorValue(look.color(settings::Field::Grid), look.isChosen(settings::Field::Grid));
    ShapeDefForTest->setColorValue(look.color(settings::Field::DefForTest), look.isChosen(settings::Field::DefForTest));
    ShapeDefinition->setColorValue(look.color(settings::Field::Definition), look.isChosen(settings::Field::Definition));
    ShapeExample->setColorValue(look.color(settings::Field::Example), look.isChosen(settings::Field::Example));
    const IniFile ini(settings::filePath());
    // setValue limits the number to the box's range. A stored 50 becomes 70 here, which
    // SpeedButtonApplyClick sees as a difference and writes.
    SpinRetention->setValue(ini.readInteger(settings::kSchedule, settings::kRetention, settings::kDefaultRetention));
    SpinNewWords->setValue(ini.readInteger(settings::kSchedule, settings::kNewWordsPerDay, settings::kDefaultNewWordsPerDay));

    ListOfflineDictionaries->clear();
    m_offlineShown = {};
    // Without a source the list stays empty, and the offline controls are hidden below.
    const QList<OfflineDictionary> found = m_offlineSource ? m_offlineSource() : QList<OfflineDictionary>{};
    for (const OfflineDictionary &d : found) {
        // Naming the list as parent appends the item and makes the list its owner, so clear()
        // above deletes the items of the previous show.
        auto *item = new QListWidgetItem(offlineDictionaryText(d), ListOfflineDictionaries);
        item->setData(Qt::UserRole, d.path);
        item->setData(kDictionaryRole, QVariant::fromValue(d));
        // A usable dictionary shows where it lies; one with a problem shows the problem's own
        // text, which the line shortens.
        item->setToolTip(d.problem.isEmpty() ? QDir::toNativeSeparators(d.path) : d.problem);
        // The user may select and check an item but not edit its text. Without the checkable flag
        // the check mark would show but not respond to a click.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(d.enabled ? Qt::Checked : Qt::Unchecked);
    }
    const settings::OfflineOrder chosen = settings::readOfflineOrder(ini);
    for (int i = 0; i < ListOfflineDictionaries->count(); ++i) {
        QListWidgetItem *item = ListOfflineDictionaries->item(i);
        // Matched by path, so the order of the found dictionaries need not be that of the file. A
        // path without a stored pair gets an empty string, shown as entry 0 of the languages box.
        item->setData(kChosenLanguagesRole, chosen.languages.value(item->data(Qt::UserRole).toString()));
    }
    const QString definitions = chosen.definitions;
    ComboDefinitionLanguage->setCurrentIndex(std::max(0, ComboDefinitionLanguage->findData(definitions)));
    // Taken after the check marks, languages and definitions are set, and from the list, not the
    // file. If the source finds three dictionaries where the file names two, the third is part of
    // the starting state, and OK without a change leaves the file's order alone.
    m_offlineShown = shownOfflineOrder();
    // Comes after the languages are on the items: the change of row copies the current item's pair
    // into the box.
    ListOfflineDictionaries->setCurrentRow(found.isEmpty() ? -1 : 0);
    for (QWidget *w : offlineControls())
        w->setVisible(!found.isEmpty());
    // The window is of a fixed size once shown: it grows for the list, wide enough for its lines.
    // Its layout is asked anew: the controls just shown are not in the sizes it last gave.
    if (layout()) {
        layout()->invalidate();
        layout()->activate();
    }
    // The window only grows here: 460 pixels wide becomes at least 640, while a wider window keeps
    // its width. With nothing found the size is left as it is.
    if (const QSize want = QSize(qMax(width(), 640), qMax(height(), sizeHint().height())).expandedTo(minimumSizeHint());
        !found.isEmpty() && want != size()) {
        // Sets minimum and maximum together, since a plain resize could not pass the limits of a
        // fixed-size window.
        setFixedSize(want);
    }
}

// Common path of the five shapes: ask for a colour, announce it, then show it in the shape. The
// file is not touched until OK.
void TFOptions::pickColor(Qt::MouseButtons buttons, settings::Field field, TShape *shape)
{
    if (!(buttons & Qt::LeftButton))
        return;
    // The dialog starts on the colour last confirmed for whichever field, not on this field's
    // present colour. Working on a copy leaves that memory alone when the dialog is cancelled.
    QColor color = m_colorDialogColor;
    if (!ui::dialogs().chooseColor(this, color))
        return;
    m_colorDialogColor = color;
    // Sent before OK, so a listener can show the colour while the window is still open.
    emit fieldColorPreviewed(field, color);
    // Back to the stored form, with red in the lowest byte; SpeedButtonApplyClick writes this
    // number as it stands.
    shape->setColorValue(ui::valueFromColor(color));
}

void TFOptions::ShapeWordMouseDown(Qt::MouseButtons b) { pickColor(b, settings::Field::Word, ShapeWord); }
void TFOptions::ShapeDefForTestMouseDown(Qt::MouseButtons b) { pickColor(b, settings::Field::DefForTest, ShapeDefForTest); }
void TFOptions::ShapeGridMouseDown(Qt::MouseButtons b) { pickColor(b, settings::Field::Grid, ShapeGrid); }
void TFOptions::ShapeDefinitionMouseDown(Qt::MouseButtons b) { pickColor(b, settings::Field::Definition, ShapeDefinition); }
void TFOptions::ShapeExampleMouseDown(Qt::MouseButtons b) { pickColor(b, settings::Field::Example, ShapeExample); }

void TFOptions::SpeedButtonFontDialogClick()
{
    // A copy, so cancelling keeps both the remembered font and the state of m_fontChosen.
    QFont font = m_fontDialogFont;
    if (!ui::dialogs().chooseFont(this, font))
        return;
    m_fontDialogFont = font;
    // Without this mark OK passes withFont as false, and the stored font stays.
    m_fontChosen = true;
    emit fontPreviewed(font);
}

// The settings keep the size in whole points, while the font may be sized in pixels. Both kinds
// are rounded to the nearest point.
int TFOptions::fontDialogPointSize() const
{
    // QFont reports -1 pixels for a font sized in points, which then takes the last line.
    if (m_fontDialogFont.pixelSize() > 0) {
        const QScreen *s = screen();
        const double dpi = s ? s->logicalDotsPerInchY() : 96.0;
        // A point is 1/72 inch: 11 pixels at 96 dpi are 11 * 72 / 96 = 8.25, stored as 8; at 120
        // dpi they are 6.6, stored as 7.
        return int(std::lround(m_fontDialogFont.pixelSize() * 72.0 / dpi));
    }
    return int(std::lround(m_fontDialogFont.pointSizeF()));
}

// Stores the window's choices and closes it. Colours go first, and the other settings are compared
// with what is stored or was shown. If a write throws, the later settings are not written, and
// close() is not reached, so the window stays open with the choices in it.
void TFOptions::SpeedButtonApplyClick()
{
    IniFile ini(settings::filePath());
    // The chosen flags stay false here: writeAppearance does not use them, and the next read works
    // them out from the values.
    settings::Appearance look;
    look.setColor(settings::Field::Word, ShapeWord->colorValue());
    look.setColor(settings::Field::DefForTest, ShapeDefForTest->colorValue());
    look.setColor(settings::Field::Grid, ShapeGrid->colorValue());
    look.setColor(settings::Field::Definition, ShapeDefinition->colorValue());
    look.setColor(settings::Field::Example, ShapeExample->colorValue());
    // Filled in even when no font was confirmed; writeAppearance leaves name and size unused when
    // m_fontChosen is false.
    look.fontName = m_fontDialogFont.family();
    look.fontSize = fontDialogPointSize();
    // The dialog's first font is no choice: written, it replaced the font of an earlier run.
    settings::writeAppearance(ini, look, m_fontChosen);
    // The speech language is written only when the user changed it, so a settings file
    // stays as it was for someone who never uses speech.
    const QString stored = ini.readString(settings::kSpeech, settings::kLanguage, QStringLiteral("en"));
    const QString chosen = ComboBoxSpeech->currentData().toString();
    // isVisibleTo asks whether the box would show along with this window, so it does not depend on
    // the window being on screen. A box hidden for want of voices, or one without data, stores
    // nothing.
    if (ComboBoxSpeech->isVisibleTo(this) && !chosen.isEmpty() && chosen != stored) {
        ini.writeString(settings::kSpeech, settings::kLanguage, chosen);
        // Sent after the write, so a failed write does not announce a language that was not
        // stored.
        emit speechLanguageChosen(chosen);
    }
    // Likewise the language, kept by its name.
    const QString language = ui::languageName(ui::Language(ComboLanguage->currentData().toInt()));
    // A missing key is compared as Classic, so a user who stays with Classic gets no new key.
    if (ini.readString(settings::kInterface, settings::kLanguage, ui::languageName(ui::Language::Classic)) != language)
        ini.writeString(settings::kInterface, settings::kLanguage, language);
    // The style only when the user picked another than the window showed.
    const QString style = ComboStyle->currentData().toString();
    // Compared with what the window showed, not with the file, so an unlisted style in the file is
    // not replaced by the entry shown in its place.
    if (style != m_styleShown)
        ini.writeString(settings::kInterface, settings::kStyle, style);
    // Likewise the schedule's settings.
    const struct {
        // Refers to the constant in settings, which outlives this local table.
        const QString &key;
        int defaultValue;
        QSpinBox *box;
    } schedule[] = {{settings::kRetention, settings::kDefaultRetention, SpinRetention},
                    {settings::kNewWordsPerDay, settings::kDefaultNewWordsPerDay, SpinNewWords}};
    // A missing key counts as its default: with no Retention stored and the box at 90, nothing is
    // written; at 85, Retention=85 is.
    for (const auto &s : schedule)
        if (ini.readInteger(settings::kSchedule, s.key, s.defaultValue) != s.box->value())
            ini.writeInteger(settings::kSchedule, s.key, s.box->value());
    // The dictionaries' order only when the list was shown and the user changed it.
    if (ListOfflineDictionaries->count() > 0) {
        // The comparison covers order, check marks, chosen languages and the definition language,
        // so a change in one of them rewrites the whole section's entries.
        const settings::OfflineOrder shown = shownOfflineOrder();
        if (!(shown == m_offlineShown)) {
            settings::writeOfflineOrder(ini, shown);
            // The listener gets the very order that was written, after the write has succeeded.
            emit offlineOrderChosen(shown);
        }
    }
    close();
}

// Sets the texts for the language in use. Entries of the combo boxes are renamed by index and keep
// their data, so selections and stored values are not affected.
void TFOptions::retranslate()
{
    setWindowTitle(Lexmira::tr("Options"));
    // The names are only marked for translation here, and looked up by tr in the loop. The tooltip
    // and the accessible name thus come from one text.
    const struct {
        TShape *shape;
        const char *name;
    } shapes[] = {{ShapeWord, QT_TRANSLATE_NOOP("Lexmira", "Word")},
                  {ShapeGrid, QT_TRANSLATE_NOOP("Lexmira", "Word list")},
                  {ShapeDefForTest, QT_TRANSLATE_NOOP("Lexmira", "Definition for test")},
                  {ShapeDefinition, QT_TRANSLATE_NOOP("Lexmira", "Detailed definition")},
                  {ShapeExample, QT_TRANSLATE_NOOP("Lexmira", "Examples")}};
    for (const auto &s : shapes) {
        s.shape->setToolTip(Lexmira::tr(s.name));
        s.shape->setAccessibleName(Lexmira::tr(s.name));
        s.shape->setAccessibleDescription(Lexmira::tr("Click, or press Space, to choose the colour of this field"));
    }
    SpeedButtonFontDialog->setText(Lexmira::tr("Font"));
    SpeedButtonApply->setText(Lexmira::tr("&OK"));
    SpeedButtonCancel->setText(Lexmira::tr("&Cancel"));
    LabelHint->setText(Lexmira::tr("Click a field to choose its colour."));
    LabelLanguage->setText(Lexmira::tr("&Language"));
    LabelStyle->setText(Lexmira::tr("St&yle"));
    // The constructor adds this entry last; the styles before it keep their own names in every
    // language.
    ComboStyle->setItemText(ComboStyle->count() - 1, Lexmira::tr(ui::kFollowDesktop));
    LabelSpeech->setText(Lexmira::tr("Speech"));
    LabelRetention->setText(Lexmira::tr("&Recall at review"));
    SpinRetention->setToolTip(Lexmira::tr("How likely you should still recall a word when the schedule brings it back: "
                                          "higher means more reviews"));
    LabelNewWords->setText(Lexmira::tr("Ne&w words a day"));
    SpinNewWords->setToolTip(Lexmira::tr("How many words never reviewed a test of the words due brings each day"));
    // Must follow the tooltips set above, because the accessible descriptions are copied from
    // them.
    for (auto [b, name] : {std::pair{SpinRetention, Lexmira::tr("Recall at review")},
                           std::pair{SpinNewWords, Lexmira::tr("New words a day")}}) {
        b->setAccessibleName(name);
        b->setAccessibleDescription(b->toolTip());
        // The field inside takes the focus: a screen reader names it as the box.
        if (auto *field = b->findChild<QLineEdit *>()) {
            field->setAccessibleName(name);
            field->setAccessibleDescription(b->toolTip());
        }
    }
    ButtonFitSchedule->setText(Lexmira::tr("Fit the schedule to &my answers"));
    ButtonFitSchedule->setToolTip(Lexmira::tr("Fits the model of memory to the answers this dictionary has logged; the fitted "
                                              "parameters are kept only when they predict those answers better"));
    ButtonFitSchedule->setAccessibleDescription(ButtonFitSchedule->toolTip());
    LabelOfflineDictionaries->setText(Lexmira::tr("O&ffline dictionaries (looked up in this order)"));
    ListOfflineDictionaries->setAccessibleName(Lexmira::tr("Offline dictionaries"));
    ListOfflineDictionaries->setAccessibleDescription(Lexmira::tr("Checked dictionaries are looked up, from the top down"));
    ButtonDictionaryUp->setText(Lexmira::tr("Up"));
    ButtonDictionaryDown->setText(Lexmira::tr("Down"));
    ButtonDictionaryUp->setToolTip(Lexmira::tr("Look the chosen dictionary up earlier"));
    ButtonDictionaryDown->setToolTip(Lexmira::tr("Look the chosen dictionary up later"));
    LabelDictionaryLanguages->setText(Lexmira::tr("Chosen dictionary's l&anguages"));
    // Index 0 is the empty pair, and 1 to 3 are eng-eng, eng-tur and tur-eng, as the constructor
    // added them.
    ComboDictionaryLanguages->setItemText(0, Lexmira::tr("as its name says"));
    ComboDictionaryLanguages->setItemText(1, Lexmira::tr("English → English"));
    ComboDictionaryLanguages->setItemText(2, Lexmira::tr("English → Turkish"));
    ComboDictionaryLanguages->setItemText(3, Lexmira::tr("Turkish → English"));
    LabelDefinitionLanguage->setText(Lexmira::tr("Fill definitions &in"));
    ComboDefinitionLanguage->setItemText(0, Lexmira::tr("every dictionary, as ordered"));
    ComboDefinitionLanguage->setItemText(1, Lexmira::tr("English (monolingual dictionaries)"));
    ComboDefinitionLanguage->setItemText(2, Lexmira::tr("Turkish (bilingual dictionaries)"));
    ui::setSpokenNames({
        {ComboDictionaryLanguages, nullptr,
         QT_TRANSLATE_NOOP("Lexmira", "The language the chosen dictionary's words are in, and the one it defines them in")},
        {ComboDefinitionLanguage, nullptr,
         QT_TRANSLATE_NOOP("Lexmira", "Every field of a word is filled from dictionaries that define in this language")},
        {SpeedButtonApply, nullptr, QT_TRANSLATE_NOOP("Lexmira", "Store the colours and the font")},
        {SpeedButtonCancel, nullptr, QT_TRANSLATE_NOOP("Lexmira", "Close without storing anything")},
        {SpeedButtonFontDialog, nullptr, QT_TRANSLATE_NOOP("Lexmira", "Choose the font of the fields")},
        {ComboStyle, nullptr, QT_TRANSLATE_NOOP("Lexmira", "The look of every window, or the desktop's light or dark")},
        {ComboLanguage, nullptr, QT_TRANSLATE_NOOP("Lexmira", "The language of every window's texts")},
    });
    // The voices' languages by their names in the new language, the one shown kept.
    if (ComboBoxSpeech->count() > 0) {
        // The codes are copied out first, since setSpeechLanguages clears the box it would
        // otherwise be reading from.
        QStringList codes;
        for (int i = 0; i < ComboBoxSpeech->count(); ++i)
            codes << ComboBoxSpeech->itemData(i).toString();
        // The list is built again, not just renamed: the names sort differently in another
        // language.
        setSpeechLanguages(codes);
    }
    for (int i = 0; i < ListOfflineDictionaries->count(); ++i) {
        QListWidgetItem *item = ListOfflineDictionaries->item(i);
        // The record kept at show time supplies the parts. Only the text is replaced, so the
        // order, check marks and chosen languages the user has changed survive a change of
        // language.
        const auto d = item->data(kDictionaryRole).value<OfflineDictionary>();
        item->setText(offlineDictionaryText(d));
    }
}

// Writes nothing. A language or style picked in the boxes was already handed to ui and is not
// taken back here; colours, schedule and list are loaded anew by the next FormShowHandler.
void TFOptions::SpeedButtonCancelClick()
{
    close();
}
