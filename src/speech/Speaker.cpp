#include "Speaker.h"

#include "platform/IniFile.h"

#include <QTextToSpeech>
#include <QTimer>

namespace speech {

Speaker::Speaker(std::unique_ptr<Voice> voice, QObject *parent) : QObject(parent), m_voice(std::move(voice))
{
    connect(m_voice.get(), &Voice::ready, this, [this](bool speaks, const QStringList &languages) {
        m_answered = true;
        m_languages = languages;
        if (speaks != m_available) {
            m_available = speaks;
            emit availabilityChanged(speaks);
        }
    });
}

Speaker::~Speaker() = default;

void Speaker::start(const QLocale &language)
{
    m_voice->start(language);
}

void Speaker::speak(const QString &text)
{
    if (m_available && !text.isEmpty())
        m_voice->say(text);
}

namespace {

// The platform's engine. Qt's speech-dispatcher backend must live in the application's
// main thread (made in another one it hangs), so connecting is put off until the event
// loop runs: the window shows first, and saying a text never waits for the sound.
class EngineVoice : public Voice {
public:
    EngineVoice()
    {
        m_limit.setSingleShot(true);
        connect(&m_limit, &QTimer::timeout, this, [this] { stop(); });
    }
    void start(const QLocale &language) override
    {
        QTimer::singleShot(0, this, [this, language] { connectEngine(language); });
    }
    void say(const QString &text) override
    {
        if (!m_ready)
            return;
        m_tts->stop(); // a new word stops the one being said
        m_tts->say(text);
        m_limit.start(10000); // nor does one go on for ever
    }
    void stop() override
    {
        if (m_tts)
            m_tts->stop();
    }

private:
    void connectEngine(const QLocale &language)
    {
        m_tts = std::make_unique<QTextToSpeech>(QStringLiteral("speechd"));
        bool speaks = m_tts->state() != QTextToSpeech::Error;
        QStringList languages;
        if (speaks) {
            m_tts->setLocale(language);
            speaks = m_tts->locale().language() == language.language();
            for (const QLocale &l : m_tts->availableLocales())
                if (!languages.contains(QLocale::languageToCode(l.language())))
                    languages << QLocale::languageToCode(l.language());
        }
        if (m_tts->state() == QTextToSpeech::Error)
            m_tts.reset(); // let go of it now: its destructor tries to connect once more
        m_ready = speaks;
        emit ready(speaks, languages);
    }

    std::unique_ptr<QTextToSpeech> m_tts;
    QTimer m_limit;
    bool m_ready = false;
};

} // namespace

std::unique_ptr<Voice> makeEngineVoice()
{
    return std::make_unique<EngineVoice>();
}

QLocale speechLanguage(const QString &settingsPath)
{
    const QString code = IniFile(settingsPath).readString(QStringLiteral("Speech"), QStringLiteral("Language"),
                                                          QStringLiteral("en"));
    const QLocale locale(code);
    return locale.language() == QLocale::C ? QLocale(QLocale::English) : locale;
}

} // namespace speech
