#include "Speaker.h"

#include "platform/IniFile.h"

#include <QTextToSpeech>
#include <QThread>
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
        emit answered();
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

// The engine itself, living in the speech thread: a speech service that hangs (as
// speech-dispatcher can on a machine without sound) then holds up that thread only.
class Engine : public QObject {
public:
    explicit Engine(Voice *owner) : m_owner(owner)
    {
        m_limit.setSingleShot(true);
        connect(&m_limit, &QTimer::timeout, this, [this] { stop(); });
    }
    void start(const QLocale &language)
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
        } else {
            m_tts.reset(); // let go of it now: its destructor tries to connect once more
        }
        m_ready = speaks;
        emit m_owner->ready(speaks, languages); // queued to the owner's thread
    }
    void say(const QString &text)
    {
        if (!m_ready)
            return;
        m_tts->stop(); // a new word stops the one being said
        m_tts->say(text);
        m_limit.start(10000); // nor does one go on for ever
    }
    void stop()
    {
        if (m_tts)
            m_tts->stop();
    }

private:
    Voice *m_owner;
    std::unique_ptr<QTextToSpeech> m_tts;
    QTimer m_limit{this};
    bool m_ready = false;
};

class EngineVoice : public Voice {
public:
    EngineVoice() : m_thread(new QThread)
    {
        m_thread->setObjectName(QStringLiteral("speech"));
        m_engine = new Engine(this);
        m_engine->moveToThread(m_thread);
        connect(m_thread, &QThread::finished, m_engine, &QObject::deleteLater);
        m_thread->start();
    }
    ~EngineVoice() override
    {
        m_thread->quit();
        // A thread stuck in the speech service is left to the end of the process rather
        // than holding the program's exit.
        if (m_thread->wait(3000))
            delete m_thread;
    }
    void start(const QLocale &language) override
    {
        QMetaObject::invokeMethod(m_engine, [e = m_engine, language] { e->start(language); });
    }
    void say(const QString &text) override
    {
        QMetaObject::invokeMethod(m_engine, [e = m_engine, text] { e->say(text); });
    }
    void stop() override
    {
        QMetaObject::invokeMethod(m_engine, [e = m_engine] { e->stop(); });
    }

private:
    QThread *m_thread;
    Engine *m_engine;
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
