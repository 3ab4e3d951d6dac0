// SPDX-License-Identifier: GPL-3.0-or-later
#include "UImportWords.h"
#include "platform/Translate.h"

#include "offline/Fill.h"
#include "offline/Library.h"

#include "db/DatabaseError.h"
#include "db/DataSet.h"
#include "db/Statement.h"
#include "interchange/Kvtml.h"
#include "store/Dictionary.h"
#include "ui/Language.h"
#include "ui/Dialogs.h"
#include "ui/Guard.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace interchange;
using ui::guarded;

namespace {

// The order word, short definition, definition, example is shared by the arrays of four in this
// code: the column combos and labels, the preview's columns and the pointer arrays that map an
// index to a member. A change of order here has to be made in all of them, or texts land in the
// wrong field. The names also serve as field names in exportWords() and as keys for translation.
const char *const kFieldNames[4] = {"Word", "DefForTest", "Definition", "Example"};
// The separators as the window names them.
[[maybe_unused]] const char *const kSeparatorNames[] = {QT_TRANSLATE_NOOP("Lexmira", "tab"), QT_TRANSLATE_NOOP("Lexmira", "comma"),
                                                        QT_TRANSLATE_NOOP("Lexmira", "semicolon"), QT_TRANSLATE_NOOP("Lexmira", "pipe")};

// Imports this long show a progress dialog with Cancel.
constexpr int kProgressFrom = 2000;
// A column's heading in the file, beside its number.
constexpr int kHeadingRole = Qt::UserRole + 1;

// A row of delimited text as texts, for the preview and the offline dictionaries' filling.
WordRecord recordOf(const DelimitedBytes::Row &row)
{
    WordRecord w;
    // The array turns the field index into a member, so that one loop serves all four texts.
    QString *texts[4] = {&w.word, &w.defForTest, &w.definition, &w.example};
    for (int i = 0; i < 4; ++i)
        *texts[i] = DelimitedBytes::string(row.texts[i]);
    w.line = row.line;
    return w;
}

// A relative path, so it follows the working directory of the process.
QString databaseFolder() { return QStringLiteral("Database/"); }

} // namespace

// Builds the widgets without their visible texts: combo items get an empty text and carry their
// meaning as item data, and retranslate() puts the words in. The signals are connected last, when
// every widget they touch exists.
TFImportWords::TFImportWords(store::Dictionary &dictionary, QWidget *parent) : ui::Form(parent), m_dictionary(dictionary)
{
    setObjectName(QStringLiteral("FImportWords"));
    setFrame(Frame::Sizeable);
    setPosition(Position::MainFormCenter);

    LabelFile = new QLabel;
    ui::markData(LabelFile);
    LabelFile->setObjectName(QStringLiteral("LabelFile"));
    LabelFile->setTextInteractionFlags(Qt::TextSelectableByMouse);
    LabelFound = new QLabel;
    LabelFound->setObjectName(QStringLiteral("LabelFound"));
    LabelFound->setWordWrap(true);

    ComboFormat = new QComboBox;
    ComboFormat->setObjectName(QStringLiteral("ComboFormat"));
    // The enum value goes in as item data, and format(), load() and retranslate() go by it, so the
    // order of the formats can change freely.
    for (Format f : {Format::Delimited, Format::TrainerCsv, Format::Kvtml, Format::Access, Format::Dictionary})
        ComboFormat->addItem(QString(), int(f));
    ComboSeparator = new QComboBox;
    ComboSeparator->setObjectName(QStringLiteral("ComboSeparator"));
    // Empty data stands for "As found": reread() then sets no separator in the options and reports
    // the one used as guessed, unless the file's header named it.
    ComboSeparator->addItem(QString(), QString());
    for (QChar c : {QChar(u'\t'), QChar(u','), QChar(u';'), QChar(u'|')})
        ComboSeparator->addItem(QString(), QString(c));
    ComboCodePage = new QComboBox;
    ComboCodePage->setObjectName(QStringLiteral("ComboCodePage"));
    // retranslate() names these two by position, so their order must stay as it is there. The data
    // is the name handed to the reader, and reread() looks up a suggested code page by it.
    ComboCodePage->addItem(QString(), QStringLiteral("windows-1252"));
    ComboCodePage->addItem(QString(), QStringLiteral("windows-1254"));
    ComboDuplicates = new QComboBox;
    ComboDuplicates->setObjectName(QStringLiteral("ComboDuplicates"));
    // importInto() reads the choice from the item data, but retranslate() sets the texts by
    // position 0, 1 and 2, so a new order here needs the same order there.
    for (Duplicates d : {Duplicates::Skip, Duplicates::Update, Duplicates::Add})
        ComboDuplicates->addItem(QString(), int(d));

    GroupSource = new QGroupBox;
    auto *sourceForm = new QFormLayout(GroupSource);
    // The label comes in as a reference to the member pointer, so the label made here is kept for
    // retranslate() to fill. The field's type is left open because both combos and a plain label
    // are passed.
    auto row = [](QFormLayout *form, QLabel *&label, auto *field) {
        label = new QLabel;
        label->setBuddy(field);
        form->addRow(label, field);
    };
    row(sourceForm, LabelFileCaption, LabelFile);
    row(sourceForm, LabelFormat, ComboFormat);
    row(sourceForm, LabelSeparator, ComboSeparator);
    row(sourceForm, LabelCodePage, ComboCodePage);
    auto *columns = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        ComboColumn[i] = new QComboBox;
        ComboColumn[i]->setObjectName(QStringLiteral("ComboColumn%1").arg(QLatin1String(kFieldNames[i])));
        auto *cell = new QVBoxLayout;
        cell->addWidget(LabelColumn[i] = new QLabel);
        cell->addWidget(ComboColumn[i]);
        columns->addLayout(cell);
    }
    LabelColumns = new QLabel;
    sourceForm->addRow(LabelColumns, columns);

    TablePreview = new QTableWidget(0, 4);
    TablePreview->setObjectName(QStringLiteral("TablePreview"));
    TablePreview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TablePreview->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    TablePreview->verticalHeader()->setVisible(false);

    RadioIntoOpen = new QRadioButton;
    RadioIntoOpen->setObjectName(QStringLiteral("RadioIntoOpen"));
    // Set before the signals are connected; it agrees with EditNewName starting out disabled.
    RadioIntoOpen->setChecked(true);
    RadioIntoNew = new QRadioButton;
    RadioIntoNew->setObjectName(QStringLiteral("RadioIntoNew"));
    EditNewName = new QLineEdit;
    EditNewName->setObjectName(QStringLiteral("EditNewName"));
    EditNewName->setEnabled(false);
    GroupTarget = new QGroupBox;
    auto *targetLayout = new QFormLayout(GroupTarget);
    auto *newRow = new QHBoxLayout;
    newRow->addWidget(RadioIntoNew);
    newRow->addWidget(EditNewName, 1);
    targetLayout->addRow(RadioIntoOpen);
    targetLayout->addRow(newRow);
    row(targetLayout, LabelDuplicates, ComboDuplicates);
    CheckFillDefinitions = new QCheckBox;
    CheckFillDefinitions->setObjectName(QStringLiteral("CheckFillDefinitions"));
    // Hidden until setOfflineLibrary() is given a library that has dictionaries.
    CheckFillDefinitions->setVisible(false);
    targetLayout->addRow(CheckFillDefinitions);

    ButtonImport = new QPushButton;
    ButtonImport->setObjectName(QStringLiteral("ButtonImport"));
    ButtonImport->setDefault(true);
    ButtonCancel = new QPushButton;
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ButtonImport);
    buttons->addWidget(ButtonCancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(GroupSource);
    layout->addWidget(LabelFound);
    layout->addWidget(TablePreview, 1);
    layout->addWidget(GroupTarget);
    layout->addLayout(buttons);
    resize(720, 600);
    ownTexts();

    // activated comes only from a choice by the user. load() and reread() set the combos
    // themselves, and with currentIndexChanged that would start further reads from inside a read.
    connect(ComboFormat, &QComboBox::activated, this, [this] { reread(); });
    connect(ComboSeparator, &QComboBox::activated, this, [this] { reread(); });
    // Once the user has picked a code page, reread() no longer replaces it by the one the reader
    // suggests.
    connect(ComboCodePage, &QComboBox::activated, this, [this] {
        m_codePageChosen = true;
        reread();
    });
    // A new column choice leaves the parsed file valid, so only the rows are walked again.
    for (QComboBox *c : ComboColumn)
        connect(c, &QComboBox::activated, this, [this] { remap(); });
    connect(RadioIntoNew, &QRadioButton::toggled, EditNewName, &QWidget::setEnabled);
    connect(ButtonImport, &QPushButton::clicked, this, [this] { guarded([this] { ButtonImportClick(); }); });
    connect(ButtonCancel, &QPushButton::clicked, this, &QWidget::close);
}

// A cancelled file dialog leaves the window and the file loaded earlier as they were. The file is
// loaded before the window is shown, so it comes up with its preview filled.
void TFImportWords::start()
{
    const QString path = ui::dialogs().chooseFile(this, Lexmira::tr("Import words"),
                                                  Lexmira::tr("Word lists (*.csv *.tsv *.txt *.kvtml *.mdb);;All files (*)"),
                                                  false);
    if (path.isEmpty())
        return;
    load(path);
    show();
    raise();
    activateWindow();
}

// Puts back what an earlier file left (bytes, read error, separator and code page choice) and then
// calls reread() once. The combos have to be set before that call, because reread() takes the
// format, separator and code page from them.
void TFImportWords::load(const QString &path)
{
    m_path = path;
    LabelFile->setText(QFileInfo(path).fileName());
    Format f = formatFor(path, true);
    if (f == Format::Unknown)
        f = Format::Delimited; // anything else is offered as text; the preview shows what it makes
    ComboFormat->setCurrentIndex(ComboFormat->findData(int(f)));
    ComboSeparator->setCurrentIndex(0);
    // Only the last ending is cut: "verbs.unit1.csv" proposes "verbs.unit1".
    EditNewName->setText(QFileInfo(path).completeBaseName());
    m_bytes.clear();
    m_readError.clear();
    m_codePageChosen = false;
    ComboCodePage->setCurrentIndex(0);
    // These two formats are read by path in readWithProgress(). If the user switches to a text
    // format later, reread() fetches the bytes then.
    if (f != Format::Access && f != Format::Dictionary)
        readSourceFile(path, m_bytes, m_readError);
    reread();
}

Format TFImportWords::format() const
{
    return Format(ComboFormat->currentData().toInt());
}

// Reads the file anew for the chosen format, in one of two ways. Delimited text is parsed into
// m_text, the column combos are filled from it, and remap() makes the preview. The other formats
// are read whole into m_data and m_text stays null. Whether m_text is set is what remap(),
// importInto() and records() go by later to find the words.
void TFImportWords::reread()
{
    const Format f = format();
    const bool text = f == Format::Delimited || f == Format::TrainerCsv;
    ComboSeparator->setEnabled(text);
    ComboCodePage->setEnabled(f == Format::Access);
    for (QComboBox *c : ComboColumn)
        c->setEnabled(text);
    // Cleared before anything can fail, so that an error does not leave the rows, count or
    // description of the former reading behind.
    m_text.reset();
    m_wordCount = 0;
    m_found = nullptr;
    if (text) {
        if (m_bytes.isEmpty() && m_readError.isEmpty()) // the file was first read as another format
            readSourceFile(m_path, m_bytes, m_readError);
        m_data = ReadResult();
        DelimitedOptions options;
        options.plainCsv = f == Format::TrainerCsv;
        const QString chosen = ComboSeparator->currentData().toString();
        // Without a choice the options keep their default separator.
        if (!chosen.isEmpty())
            options.separator = chosen[0];
        if (!m_readError.isEmpty()) {
            m_data.error = m_readError;
        } else if (auto source = std::make_unique<DelimitedBytes>(m_bytes, options); !source->error().isEmpty()) {
            m_data.error = source->error();
        } else {
            // Taken over only after the error test, so a set m_text means that the text was
            // parsed.
            m_text = std::move(source);
            const DelimitedTable &table = m_text->table();
            // fieldCount() and columnCount() can differ: with 4 fields and one row of 6, the
            // combos offer 6 columns and the description mentions the longer rows.
            const int n = m_text->fieldCount();
            const ColumnMap map = m_text->columns();
            const int indices[4] = {map.word, map.defForTest, map.definition, map.example};
            // Every column some row has is offered, the notes' own data (guid, deck, ...) not.
            for (int i = 0; i < 4; ++i) {
                ComboColumn[i]->clear();
                // The value -1 stands for no column, in the combos as in remap(). The word field
                // has this entry too; remap() reports it when it is chosen.
                ComboColumn[i]->addItem(QString(), -1);
                for (int c = 0; c < m_text->columnCount(); ++c)
                    if (!table.metadata.count(c)) {
                        // The data is the column's number in the file, which is not the item's
                        // position once metadata columns are left out: if columns 0 and 1 are
                        // metadata, item 1 holds column 2.
                        ComboColumn[i]->addItem(QString(), c);
                        // Rows can be longer than the heading line; a column beyond it gets an
                        // empty heading and is shown by its number.
                        ComboColumn[i]->setItemData(ComboColumn[i]->count() - 1,
                                                    c < table.columns.size() ? table.columns[c] : QString(), kHeadingRole);
                    }
                nameColumns(ComboColumn[i]);
                // If the suggested column is not on offer, findData() gives -1 and the combo is
                // left with nothing selected, which remap() reads as no column.
                ComboColumn[i]->setCurrentIndex(ComboColumn[i]->findData(indices[i]));
            }
            QStringList names;
            // Columns count from 0 in the code and from 1 for the user, so column 0 with the note
            // "guid" reads "1 (guid)".
            for (const auto &[column, what] : table.metadata)
                names << QStringLiteral("%1 (%2)").arg(column + 1).arg(what);
            // Composed again in each language from what was found.
            m_found = [f, separator = table.separator, fromHeader = table.separatorFromHeader, guessed = chosen.isEmpty(),
                       n, html = table.html, columns = m_text->columnCount(), names] {
                // All values used here were captured by copy, because this runs again on a change
                // of language, when the locals of reread() are gone.
                QString found = Lexmira::tr("%1, separator %2%3, %4 fields, HTML %5.")
                                    .arg(formatName(f), Lexmira::tr(separatorName(separator).toUtf8().constData()),
                                         fromHeader ? Lexmira::tr(" (from the header)")
                                         : guessed  ? Lexmira::tr(" (guessed)")
                                                    : QString())
                                    .arg(n)
                                    .arg(html ? Lexmira::tr("on") : Lexmira::tr("off"));
                if (columns > n)
                    found += Lexmira::tr(" Some rows have %1 fields.").arg(columns);
                if (!names.isEmpty())
                    found += Lexmira::tr(" Columns %1 hold the notes' own data and are not imported.")
                                 .arg(names.join(QStringLiteral(", ")));
                return found;
            };
            // remap() ends in showPreview() itself, hence the return before the call at the end.
            remap();
            return;
        }
    } else {
        // The readers of these formats find the fields themselves, so there are no columns to
        // choose.
        for (QComboBox *c : ComboColumn)
            c->clear();
        // Here m_data holds all the words, not just the rows for the preview as it does after
        // remap(), and importInto() hands it on whole.
        m_data = readWithProgress(f, ComboCodePage->currentData().toString());
        m_wordCount = int(m_data.words.size());
        // Turkish text of an old Access file read as Western: read it as Turkish, unless the
        // user chose the code page.
        bool turned = false;
        // The first result is thrown away and the file read a second time. Setting the combo from
        // code emits no activated, so m_codePageChosen stays false and this does not call reread()
        // again.
        if (!m_data.suggestedCodePage.isEmpty() && !m_codePageChosen) {
            const int turkish = ComboCodePage->findData(m_data.suggestedCodePage);
            // A suggested code page that the combo does not offer is ignored, and the first
            // reading stands.
            if (turkish >= 0) {
                ComboCodePage->setCurrentIndex(turkish);
                m_data = readWithProgress(f, m_data.suggestedCodePage);
                m_wordCount = int(m_data.words.size());
                turned = true;
            }
        }
        // The combo's text is fetched at the time of the call, so the code page is named in the
        // language then shown.
        m_found = [this, f, turned] {
            QString found = formatName(f) + QLatin1Char('.');
            if (turned)
                found += Lexmira::tr(" Its texts looked Turkish read as Western (ý, þ, ð), so they are read as %1.")
                             .arg(ComboCodePage->currentText());
            return found;
        };
    }
    // Reached by the formats read whole and by text that could not be read or parsed; in the
    // latter case m_data.error is shown.
    showPreview();
}

// Sets each text anew without reading the file again. Formats and separators are named by their
// item data, code pages and duplicate choices by position, so the latter two depend on the order
// in which the constructor added them.
void TFImportWords::retranslate()
{
    setWindowTitle(Lexmira::tr("Import words"));
    for (int i = 0; i < ComboFormat->count(); ++i)
        ComboFormat->setItemText(i, formatName(Format(ComboFormat->itemData(i).toInt())));
    ComboSeparator->setItemText(0, Lexmira::tr("As found"));
    // Starts at 1 because item 0 holds an empty string, which has no first character to take.
    for (int i = 1; i < ComboSeparator->count(); ++i)
        ComboSeparator->setItemText(
            i, Lexmira::tr(separatorName(ComboSeparator->itemData(i).toString().at(0)).toUtf8().constData()));
    ComboCodePage->setItemText(0, Lexmira::tr("Western (windows-1252)"));
    ComboCodePage->setItemText(1, Lexmira::tr("Turkish (windows-1254)"));
    ComboDuplicates->setItemText(0, Lexmira::tr("Skip them"));
    ComboDuplicates->setItemText(1, Lexmira::tr("Update their texts"));
    ComboDuplicates->setItemText(2, Lexmira::tr("Add them again"));
    GroupSource->setTitle(Lexmira::tr("Source"));
    LabelFileCaption->setText(Lexmira::tr("File:"));
    LabelFormat->setText(Lexmira::tr("Format:"));
    LabelSeparator->setText(Lexmira::tr("Separator:"));
    LabelCodePage->setText(Lexmira::tr("Access code page:"));
    LabelColumns->setText(Lexmira::tr("Columns:"));
    QStringList headings;
    for (int i = 0; i < 4; ++i) {
        ComboColumn[i]->setAccessibleName(Lexmira::tr("Column for %1").arg(Lexmira::tr(kFieldNames[i])));
        LabelColumn[i]->setText(Lexmira::tr(kFieldNames[i]));
        // Only the item texts change; the column numbers, the headings and the selection stay.
        nameColumns(ComboColumn[i]);
        headings << Lexmira::tr(kFieldNames[i]);
    }
    TablePreview->setHorizontalHeaderLabels(headings);
    RadioIntoOpen->setText(Lexmira::tr("Into the open dictionary"));
    RadioIntoNew->setText(Lexmira::tr("Into a new dictionary named"));
    EditNewName->setAccessibleName(Lexmira::tr("New dictionary name"));
    GroupTarget->setTitle(Lexmira::tr("Destination"));
    LabelDuplicates->setText(Lexmira::tr("Words already held:"));
    CheckFillDefinitions->setText(Lexmira::tr("Fill empty definitions from offline dictionaries"));
    ButtonImport->setText(Lexmira::tr("&Import"));
    ButtonCancel->setText(Lexmira::tr("Cancel"));
    // QT_TRANSLATE_NOOP marks the texts for the translation tools and passes them on untranslated.
    ui::setSpokenNames({
        {ComboFormat, nullptr, QT_TRANSLATE_NOOP("Lexmira", "The format of the file")},
        {ComboSeparator, nullptr, QT_TRANSLATE_NOOP("Lexmira", "The character between the fields")},
        {ComboCodePage, nullptr, QT_TRANSLATE_NOOP("Lexmira", "The code page of an old Access file's texts")},
        {ComboColumn[0], nullptr, QT_TRANSLATE_NOOP("Lexmira", "The column that holds the words")},
        {ComboColumn[1], nullptr, QT_TRANSLATE_NOOP("Lexmira", "The column that holds the short definitions")},
        {ComboColumn[2], nullptr, QT_TRANSLATE_NOOP("Lexmira", "The column that holds the definitions")},
        {ComboColumn[3], nullptr, QT_TRANSLATE_NOOP("Lexmira", "The column that holds the examples")},
        {TablePreview, QT_TRANSLATE_NOOP("Lexmira", "Preview"), QT_TRANSLATE_NOOP("Lexmira", "The first rows as they would be imported")},
        {RadioIntoOpen, nullptr, QT_TRANSLATE_NOOP("Lexmira", "Add the words to the dictionary that is open")},
        {RadioIntoNew, nullptr, QT_TRANSLATE_NOOP("Lexmira", "Make a new dictionary from the template for the words")},
        {EditNewName, nullptr, QT_TRANSLATE_NOOP("Lexmira", "The name of the new dictionary")},
        {ComboDuplicates, nullptr, QT_TRANSLATE_NOOP("Lexmira", "What happens to words the dictionary holds already")},
        {ButtonImport, nullptr, QT_TRANSLATE_NOOP("Lexmira", "Import the words")},
        {ButtonCancel, nullptr, QT_TRANSLATE_NOOP("Lexmira", "Close without importing")},
    });
    // The line about the file is composed text as well, so it is made again. Before the first load
    // there is no file to describe.
    if (!m_path.isEmpty())
        showPreview();
}

// A column offered for a field: its heading when the file has one, else its number.
void TFImportWords::nameColumns(QComboBox *combo)
{
    for (int i = 0; i < combo->count(); ++i) {
        // Column 2 with the heading "Back" becomes "3: Back", without a heading "Column 3", and -1
        // becomes "(none)".
        const int c = combo->itemData(i).toInt();
        const QString heading = combo->itemData(i, kHeadingRole).toString();
        combo->setItemText(i, c < 0                ? Lexmira::tr("(none)")
                              : !heading.isEmpty() ? QStringLiteral("%1: %2").arg(c + 1).arg(heading)
                                                   : Lexmira::tr("Column %1").arg(c + 1));
    }
}

// Wraps readFile() with a callback that keeps the window alive and passes on Cancel. It is used
// for the formats that are not delimited text; reread() parses those from m_bytes.
ReadResult TFImportWords::readWithProgress(Format f, const QString &codePage)
{
    // The Access reader is a process of its own that a damaged file can keep busy: the window
    // keeps drawing meanwhile, and Cancel stops it.
    std::unique_ptr<QProgressDialog> progress;
    // The dialog is made at the first call, so a reader that does not call back makes none.
    auto keepGoing = [&] {
        if (!progress) {
            // The range 0 to 0 shows a busy bar, as the length of the work is not known. On the
            // first load the window is not visible yet and cannot serve as parent.
            progress = std::make_unique<QProgressDialog>(QStringLiteral("Reading %1…").arg(QFileInfo(m_path).fileName()),
                                                         QStringLiteral("Cancel"), 0, 0, isVisible() ? this : nullptr);
            progress->setObjectName(QStringLiteral("ProgressRead"));
            progress->setWindowTitle(Lexmira::tr("Import words"));
            // processEvents() below also delivers clicks. The modal dialog keeps them from other
            // windows, where they could start a second read inside this one.
            progress->setWindowModality(Qt::ApplicationModal);
            progress->setMinimumDuration(300);
            progress->setValue(0);
        }
        QApplication::processEvents();
        return !progress->wasCanceled();
    };
    return readFile(m_path, f, {}, codePage, keepGoing);
}

// Takes the column choice into m_map and walks all rows of m_text with it. Every word is counted
// in m_wordCount, but only the first kPreviewRows are kept in m_data.words. So for delimited text
// m_data is a sample, and whoever needs all the words has to go to m_text or records().
void TFImportWords::remap()
{
    ColumnMap map;
    int *targets[4] = {&map.word, &map.defForTest, &map.definition, &map.example};
    // A combo without a selection has invalid data, and toInt() would turn that into 0, the first
    // column of the file.
    for (int i = 0; i < 4; ++i)
        *targets[i] = ComboColumn[i]->currentData().isValid() ? ComboColumn[i]->currentData().toInt() : -1;
    m_map = map;
    // The first rows as texts for the table; the others only counted.
    m_data = ReadResult();
    m_wordCount = 0;
    if (m_text) {
        DelimitedBytes::Rows rows(*m_text, map);
        DelimitedBytes::Row row;
        // With 5000 words, m_wordCount ends at 5000 while m_data.words stops growing at
        // kPreviewRows.
        for (; rows.next(row); ++m_wordCount)
            if (m_wordCount < kPreviewRows)
                m_data.words.push_back(recordOf(row));
        // Asked for after the loop, when the walk has reached the last row.
        m_data.rowsRead = rows.read();
        m_data.problems = rows.problems();
    }
    // Without words there is nothing to import. The count of 0 is what disables the Import button
    // in showPreview() and makes ButtonImportClick() return.
    if (map.word < 0) {
        m_data.words.clear();
        m_wordCount = 0;
        m_data.error = Lexmira::tr("Choose the column that holds the words.");
    }
    showPreview();
}

// Shows what m_data, m_wordCount and m_found hold and reads nothing from the file, which is why
// retranslate() can call it at will.
void TFImportWords::showPreview()
{
    const int n = std::min<int>(kPreviewRows, int(m_data.words.size()));
    // Also drops the surplus rows of a longer earlier preview.
    TablePreview->setRowCount(n);
    for (int r = 0; r < n; ++r) {
        const WordRecord &w = m_data.words[size_t(r)];
        const QString *texts[4] = {&w.word, &w.defForTest, &w.definition, &w.example};
        // The table owns the items and deletes the one a new item replaces.
        for (int c = 0; c < 4; ++c)
            TablePreview->setItem(r, c, new QTableWidgetItem(*texts[c]));
    }
    // The description stays only when the reading succeeded, with the counts added to it;
    // otherwise the error takes its place.
    QString text = m_found ? m_found() : QString();
    if (m_data.ok())
        text += Lexmira::tr(" %1 rows, %2 words.").arg(m_data.rowsRead).arg(m_wordCount);
    else if (m_text && m_map.word < 0) // said again in the language shown
        text = m_data.error = Lexmira::tr("Choose the column that holds the words.");
    else
        text = m_data.error;
    LabelFound->setText(text);
    ButtonImport->setEnabled(m_data.ok() && m_wordCount > 0);
}

// Chooses among four calls: straight from the parsed text or from word records, and into a new
// file or the open dictionary. The path matters only when fresh is true, since the open dictionary
// is written through m_dictionary. Exceptions pass through to ButtonImportClick(), which cleans
// up.
Summary TFImportWords::importInto(const QString &path, bool fresh)
{
    std::unique_ptr<QProgressDialog> progress;
    // A short import gets no dialog, and report() then says to go on every time. For delimited
    // text the bar counts rows of the file, otherwise words.
    if (m_wordCount >= kProgressFrom) {
        progress = std::make_unique<QProgressDialog>(Lexmira::tr("Importing words…"), Lexmira::tr("Cancel"), 0,
                                                     m_text ? m_text->rowCount() : m_wordCount, this);
        progress->setObjectName(QStringLiteral("ProgressImport"));
        progress->setWindowModality(Qt::WindowModal);
        progress->setMinimumDuration(0);
    }
    // Serves both the lookup in filled() and the import itself. Returning false asks the caller to
    // stop. The total is ignored because the dialog got its range when it was made.
    auto report = [&progress](int done, int) {
        if (!progress)
            return true;
        progress->setValue(done);
        QApplication::processEvents();
        return !progress->wasCanceled();
    };
    const Duplicates duplicates = Duplicates(ComboDuplicates->currentData().toInt());
    // isVisibleTo() asks whether the box itself was hidden, whether or not the window is on
    // screen. A box that was ticked and then hidden does not count.
    const bool fill = m_offline && CheckFillDefinitions->isVisibleTo(this) && CheckFillDefinitions->isChecked();
    interchange::ReadResult data;
    if (fill) {
        if (progress)
            progress->setLabelText(Lexmira::tr("Looking the words up in the offline dictionaries…"));
        bool cancelled = false;
        data = filled(report, cancelled);
        // Nothing has been written at this point, so a summary that says no more than cancelled is
        // enough.
        if (cancelled) {
            Summary summary;
            summary.cancelled = true;
            return summary;
        }
        if (progress)
            progress->setLabelText(Lexmira::tr("Importing words…"));
    }
    const QString source = QFileInfo(m_path).fileName();
    // Filled definitions exist only in data, so an import from the file's bytes would lose them.
    if (m_text && !fill) {
        // Straight from the file's bytes: no text per field in memory.
        if (fresh)
            return interchange::importIntoFile(path, *m_text, m_map, duplicates, report);
        return m_dictionary.importWords(*m_text, m_map, duplicates, source, report);
    }
    // m_data is complete here: delimited text without filling has returned above, so the short
    // preview list cannot end up in the dictionary.
    const interchange::ReadResult &words = fill ? data : m_data;
    if (fresh)
        return interchange::importIntoFile(path, words, duplicates, report);
    // The open dictionary takes the words as one change it can undo, after a backup copy.
    return m_dictionary.importWords(words, duplicates, source, report);
}

// Null is allowed and hides the box. The dictionaries are looked at only in this call, so it has
// to be repeated when one is added or the last one goes.
void TFImportWords::setOfflineLibrary(offline::Library *library)
{
    m_offline = library;
    CheckFillDefinitions->setVisible(library && !library->dictionaries().empty());
}

// Works on a copy from records(), so m_data and the preview keep what the file said. The caller
// has to make sure that m_offline is set, as importInto() does. After a cancel the result is
// empty, and only the flag tells it from a file without words.
interchange::ReadResult TFImportWords::filled(const interchange::Progress &progress, bool &cancelled) const
{
    // Only the texts the file left empty: what it holds is imported as it is.
    interchange::ReadResult data = records();
    const int total = int(data.words.size());
    for (int i = 0; i < total; ++i) {
        // Asked at word 0, 200, 400 and so on: a Cancel is noticed after 200 lookups at most, and
        // the event loop does not run for every word.
        if (progress && i % 200 == 0 && !progress(i, total)) {
            cancelled = true;
            return {};
        }
        WordRecord &w = data.words[size_t(i)];
        offline::fillEmpty(*m_offline, w.word, w.defForTest, w.definition, w.example);
    }
    return data;
}

// The full list of words. For delimited text the rows are walked again with the present columns,
// since m_data has only the preview's share; for the other formats m_data is the list.
interchange::ReadResult TFImportWords::records() const
{
    if (!m_text)
        return m_data;
    ReadResult all;
    DelimitedBytes::Rows rows(*m_text, m_map);
    DelimitedBytes::Row row;
    while (rows.next(row))
        all.words.push_back(recordOf(row));
    all.rowsRead = rows.read();
    all.problems = rows.problems();
    return all;
}

// Imports into a new dictionary or the open one, as the radio buttons say. A new file that fails
// or is cancelled is removed; after a failure in the open dictionary that one is opened anew. The
// window closes after a finished import and stays after an error or a cancel, so that the user can
// change something and try again.
void TFImportWords::ButtonImportClick()
{
    // The same condition that enables the button in showPreview().
    if (!m_data.ok() || m_wordCount == 0)
        return;
    Summary summary;
    if (RadioIntoNew->isChecked()) {
        QString name = EditNewName->text().trimmed();
        // The name is appended to the database folder, so a slash or backslash would lead into
        // another one. The leading dot rules out ".." and hidden files.
        if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') || name.startsWith(u'.')) {
            ui::showMessage(Lexmira::tr("Give the new dictionary a plain name, without folders."));
            return;
        }
        // "Verbs" becomes "Verbs.mdb", while "verbs.MDB" keeps its own ending.
        if (!name.endsWith(QLatin1String(".mdb"), Qt::CaseInsensitive))
            name += QStringLiteral(".mdb");
        const QString target = databaseFolder() + name;
        QString error;
        // The file has to exist before the words go in. If this fails, target is not removed; only
        // the steps after it do that.
        if (!createFromTemplate(databaseFolder() + QStringLiteral("Template.mdb"), target, error)) {
            ui::showMessage(error);
            return;
        }
        // Caught here and not left to guarded() around the click, because the new file has to go
        // before the message is shown.
        try {
            summary = importInto(target, true);
        } catch (const std::exception &e) {
            // With its journal: a journal left there would empty the next file of this name.
            db::removeDatabaseFile(target);
            ui::showMessage(Lexmira::tr("The words could not be imported: %1").arg(QString::fromUtf8(e.what())));
            return;
        }
        // A cancelled import may have written some words already; the half-filled file is not
        // kept.
        if (summary.cancelled) {
            db::removeDatabaseFile(target);
        } else {
            // Opened by its bare name, without the folder that target carries.
            m_dictionary.open(name);
        }
    } else {
        // Asked before any work, so the user does not wait for a lookup whose result could not be
        // stored.
        if (m_dictionary.isReadOnly()) {
            ui::showMessage(Lexmira::tr("This dictionary cannot be changed (it or its folder is write-protected)."));
            return;
        }
        try {
            summary = importInto(m_dictionary.connection().databasePath(), false);
        } catch (const std::exception &e) {
            // The connection is opened anew: what the failed write left is rolled back now,
            // and the windows read the words as they are.
            ui::guarded([this] { m_dictionary.open(m_dictionary.fileName()); });
            ui::showMessage(Lexmira::tr("The words could not be imported: %1\n\nThe dictionary is as it was.")
                                .arg(QString::fromUtf8(e.what())));
            return;
        }

    }
    // Shown after a cancel too.
    ui::showMessage(summary.text());
    if (!summary.cancelled)
        close();
}

// Writes the rows the data set displays to a file the user picks, in the format that follows from
// the file's name. The bytes are built completely before the file is opened.
void exportWords(QWidget *parent, db::DataSet &words, const QString &title)
{
    QString path = ui::dialogs().chooseFile(
        parent, Lexmira::tr("Export words"),
        Lexmira::tr("Tab-separated text (*.tsv);;Comma-separated text (*.csv);;Text (*.txt);;KVTML (*.kvtml)"), true);
    if (path.isEmpty())
        return;
    Format f = formatFor(path, false);
    // If formatFor() finds neither format for "list", the file is written as "list.tsv".
    if (f != Format::Delimited && f != Format::Kvtml) {
        path += QStringLiteral(".tsv");
        f = Format::Delimited;
    }
    words.checkBrowseMode();
    std::vector<WordRecord> records;
    int fields[4];
    // Looked up once instead of for every row. A field the data set lacks gives a negative index
    // and is exported as empty text.
    for (int i = 0; i < 4; ++i)
        fields[i] = words.fieldIndex(QLatin1String(kFieldNames[i]));
    // A data set that is not active counts as having no rows.
    const int n = words.isActive() ? words.displayRowCount() : 0;
    records.reserve(size_t(n));
    for (int r = 0; r < n; ++r) {
        WordRecord w;
        QString *texts[4] = {&w.word, &w.defForTest, &w.definition, &w.example};
        for (int i = 0; i < 4; ++i)
            *texts[i] = fields[i] >= 0 ? words.valueAt(r, fields[i]).toString() : QString();
        records.push_back(std::move(w));
    }
    const QByteArray bytes = f == Format::Kvtml ? writeKvtml(records, title) : writeDelimited(records);
    QSaveFile out(path);
    // QSaveFile writes to a temporary file that replaces the target only on commit(), so an error
    // on the way leaves an existing file as it was. A short write counts as an error.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        ui::showMessage(Lexmira::tr("%1 cannot be written: %2").arg(path, out.errorString()));
        return;
    }
    ui::showMessage(Lexmira::tr("%1 words were written to %2.").arg(records.size()).arg(path));
}
