#pragma once

#include "settings/Appearance.h"
#include "settings/OfflineOrder.h"
#include "ui/Form.h"

#include <QFont>
#include <QFrame>

#include <functional>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class QToolButton;

// A rectangle filled with one stored colour; reports presses with the buttons held.
class TShape : public QFrame {
    Q_OBJECT
public:
    explicit TShape(QWidget *parent = nullptr);
    int colorValue() const { return m_value; }
    // chosen: the user picked it (else a dark style paints its own field colour).
    void setColorValue(int value, bool chosen = true);
    bool isChosen() const { return m_chosen; }
signals:
    void mouseDown(Qt::MouseButton button, Qt::MouseButtons buttons);
protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    // Space or Enter picks the colour as a click does.
    void keyPressEvent(QKeyEvent *event) override;
private:
    int m_value = 0;
    bool m_chosen = true;
};

// Colours of the five browsing fields and one font for them; stored on "&OK".
class TFOptions : public ui::Form {
    Q_OBJECT
public:
    explicit TFOptions(QWidget *parent = nullptr);

    void ShapeWordMouseDown(Qt::MouseButtons buttons);
    void ShapeDefForTestMouseDown(Qt::MouseButtons buttons);
    void ShapeGridMouseDown(Qt::MouseButtons buttons);
    void ShapeDefinitionMouseDown(Qt::MouseButtons buttons);
    void ShapeExampleMouseDown(Qt::MouseButtons buttons);
    void SpeedButtonFontDialogClick();
    void SpeedButtonApplyClick();
    void SpeedButtonCancelClick();

    // The font the font dialog holds, and its size in whole points at the screen's resolution.
    QFont fontDialogFont() const { return m_fontDialogFont; }
    int fontDialogPointSize() const;
    QColor colorDialogColor() const { return m_colorDialogColor; }

    TShape *ShapeWord, *ShapeDefForTest, *ShapeGrid, *ShapeDefinition, *ShapeExample;
    QToolButton *SpeedButtonFontDialog, *SpeedButtonApply, *SpeedButtonCancel;
    // The language words are spoken in, among those the speech engine has; shown only
    // once the engine has said which it has.
    QLabel *LabelHint;
    QLabel *LabelLanguage;
    QComboBox *ComboLanguage;
    QLabel *LabelStyle;
    QComboBox *ComboStyle;
    QString m_styleShown;
    QLabel *LabelSpeech;
    QComboBox *ComboBoxSpeech;
    // The schedule: how sure a word should still be when it is asked again, and how many new
    // words a day a test of the words due brings.
    QLabel *LabelRetention, *LabelNewWords;
    QSpinBox *SpinRetention, *SpinNewWords;
    // Fits the schedule to the open dictionary's answers (the window set runs the fit).
    QPushButton *ButtonFitSchedule;
    void setSpeechLanguages(const QStringList &codes);

    // The offline dictionaries found, in lookup order: checked ones are looked up. Shown only
    // when there are some; Up and Down change the order.
    struct OfflineDictionary {
        QString path, name, languages, problem;
        qint64 entries = -1; // -1: not known (the dictionary cannot be used)
        bool enabled = true;
    };
    // Asked at each showing, so that a dictionary dropped in meanwhile is listed.
    void setOfflineDictionarySource(std::function<QList<OfflineDictionary>()> source) { m_offlineSource = std::move(source); }
    QLabel *LabelOfflineDictionaries;
    QListWidget *ListOfflineDictionaries;
    QToolButton *ButtonDictionaryUp, *ButtonDictionaryDown;
    // The chosen dictionary's languages, when its names do not say them right.
    QLabel *LabelDictionaryLanguages;
    QComboBox *ComboDictionaryLanguages;
    // The one language a word's fields are filled in, so a test's choices share it.
    QLabel *LabelDefinitionLanguage;
    QComboBox *ComboDefinitionLanguage;

signals:
    // A colour or a font chosen but not stored yet, for the fields to show at once.
    void fieldColorPreviewed(settings::Field field, const QColor &color);
    void fontPreviewed(const QFont &font);
    // Another language was stored for speech.
    void speechLanguageChosen(const QString &code);
    // Another order of the offline dictionaries, or another one switched off, was stored.
    void offlineOrderChosen(const settings::OfflineOrder &order);
    void fitScheduleRequested();

protected:
    void retranslate() override;
    void FormShowHandler() override;

private:
    void pickColor(Qt::MouseButtons buttons, settings::Field field, TShape *shape);
    void moveDictionary(int by);
    QList<QWidget *> offlineControls() const; // shown only when dictionaries are found
    settings::OfflineOrder shownOfflineOrder() const;
    std::function<QList<OfflineDictionary>()> m_offlineSource;
    settings::OfflineOrder m_offlineShown; // as the list was filled: OK stores only a change
    QFont m_fontDialogFont;
    bool m_fontChosen = false; // a font was confirmed in the dialog
    QColor m_colorDialogColor = Qt::black;
};

Q_DECLARE_METATYPE(TFOptions::OfflineDictionary)
