#pragma once

#include <QLocale>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

namespace speech {

// What says a text. The program's one runs the platform's speech engine in a thread of its
// own; tests put in one that only records.
class Voice : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Finds out, without blocking, whether the engine can speak the language; answers with ready().
    virtual void start(const QLocale &language) = 0;
    // Stops what is being said and says the text.
    virtual void say(const QString &text) = 0;
    virtual void stop() = 0;

signals:
    // The engine's answer to start(): whether it speaks the language, and the languages it has.
    void ready(bool speaks, const QStringList &languages);
};

// The program's speaker: says words when a voice for the language is ready, and tells the
// windows whether to show their speaker buttons.
class Speaker : public QObject {
    Q_OBJECT
public:
    explicit Speaker(std::unique_ptr<Voice> voice, QObject *parent = nullptr);
    ~Speaker() override;

    void start(const QLocale &language);
    bool isAvailable() const { return m_available; }
    bool hasAnswered() const { return m_answered; }
    QStringList languages() const { return m_languages; }
    // Says the text if a voice is ready (a new text stops the previous one); else nothing.
    void speak(const QString &text);

signals:
    void availabilityChanged(bool available);
    // The engine answered (after every start): languages() holds what it has.
    void answered();

private:
    std::unique_ptr<Voice> m_voice;
    bool m_available = false;
    bool m_answered = false;
    QStringList m_languages;
};

// The platform's engine (speech-dispatcher through Qt) in a thread of its own, so that
// connecting to the service, or a service that hangs, never holds the window up. A new text
// stops the one being said; an utterance still going after ten seconds is stopped.
std::unique_ptr<Voice> makeEngineVoice();

// The language setting: [Speech] Language in the settings file, English when absent.
QLocale speechLanguage(const QString &settingsPath);

} // namespace speech
