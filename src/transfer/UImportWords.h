// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "interchange/Delimited.h"
#include "interchange/Import.h"
#include "ui/Form.h"

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
namespace offline { class Library; }
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
namespace db { class DataSet; }
namespace store { class Dictionary; }

// Import words: a file chosen, a preview of its first rows with the format, separator and
// column mapping found (each changeable), then the words go into the open dictionary (a
// backup kept beside it) or into a new one made from the template.
class TFImportWords : public ui::Form {
    Q_OBJECT
public:
    explicit TFImportWords(store::Dictionary &dictionary, QWidget *parent = nullptr);

    // Asks for a file and shows the preview; nothing happens when the user cancels.
    void start();
    void load(const QString &path);
    void ButtonImportClick();
    // Offers to fill the empty texts of imported words from the offline dictionaries (off at
    // first; shown only when a dictionary is found).
    void setOfflineLibrary(offline::Library *library);

    // The words as they would be imported now: every one, or for delimited text (read
    // straight from its bytes at the import) the first kPreviewRows, with the counts.
    const interchange::ReadResult &preview() const { return m_data; }
    int wordCount() const { return m_wordCount; }

    QLabel *LabelFile, *LabelFound;
    QComboBox *ComboFormat, *ComboSeparator, *ComboCodePage, *ComboDuplicates;
    QComboBox *ComboColumn[4]; // Word, DefForTest, Definition, Example
    QTableWidget *TablePreview;
    QRadioButton *RadioIntoOpen, *RadioIntoNew;
    QLineEdit *EditNewName;
    QPushButton *ButtonImport, *ButtonCancel;
    QCheckBox *CheckFillDefinitions;
    QGroupBox *GroupSource, *GroupTarget;
    QLabel *LabelFileCaption, *LabelFormat, *LabelSeparator, *LabelCodePage, *LabelColumns, *LabelDuplicates;
    QLabel *LabelColumn[4];

    static constexpr int kPreviewRows = 20;

protected:
    void retranslate() override;

private:
    void nameColumns(QComboBox *combo);
    void reread();
    void remap();
    void showPreview();
    interchange::Format format() const;
    interchange::ReadResult readWithProgress(interchange::Format format, const QString &codePage);
    interchange::Summary importInto(const QString &path, bool fresh);

    // Every word as a record: m_data, or delimited text's rows read out.
    interchange::ReadResult records() const;
    // The words with their empty texts filled from the offline dictionaries; stops when the
    // progress callback says so.
    interchange::ReadResult filled(const interchange::Progress &progress, bool &cancelled) const;
    store::Dictionary &m_dictionary;
    offline::Library *m_offline = nullptr;
    QString m_path;
    QByteArray m_bytes;
    // Delimited text, read where it lies; its mapping as chosen.
    std::unique_ptr<interchange::DelimitedBytes> m_text;
    interchange::ColumnMap m_map;
    interchange::ReadResult m_data;
    int m_wordCount = 0;
    std::function<QString()> m_found; // what was found of the format, before the counts, in the language shown
    QString m_readError; // the file could not be read as text (not a regular file, too large)
    bool m_codePageChosen = false; // by the user, for this file
};

// Export words: the open dictionary's words, in the order shown, to delimited text or KVTML.
void exportWords(QWidget *parent, db::DataSet &words, const QString &title);
