/*
 * Points the program's global settings (dialogs, application folder, offline dictionary folders)
 * at one test's script and folder, and resets them on destruction together with the test state.
 */
#include "AppFixture.h"

#include "platform/AppFolder.h"
#include "shell/WindowSet.h"
#include "quiz/TestState.h"
#include "ui/Language.h"

#include <QTest>

namespace testing {

AppFixture::AppFixture()
{
    ui::setDialogs(&dialogs);
    setApplicationFolder(folder.path());
    // The system's dictionaries stay out of the windows' tests: only what a test puts here.
    offlineDictionaryFolders() = {folder.path() + QStringLiteral("/Dictionaries")};
}

AppFixture::~AppFixture()
{
    // The windows go first, while the dialogs and folder they were made with are still in place.
    destroyWindows();
    ui::setDialogs(nullptr);
    setApplicationFolder(QString());
    offlineDictionaryFolders().clear();
    testState() = TestState();
}

void AppFixture::createWindows()
{
    createWindowSet();
    m_created = true;
}

void AppFixture::createWindows(std::unique_ptr<speech::Voice> voice)
{
    createWindowSet(std::move(voice));
    m_created = true;
}

void AppFixture::destroyWindows()
{
    // The flag lets a test destroy the windows itself; the destructor's second call then does
    // nothing.
    if (m_created)
        destroyWindowSet();
    m_created = false;
}

void addLanguageRows()
{
    QTest::addColumn<int>("language");
    for (ui::Language l : ui::languages())
        QTest::newRow(ui::languageName(l).toUtf8().constData()) << int(l);
}

} // namespace testing
